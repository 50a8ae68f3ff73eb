/*
 * Holds one replaceable callback for the whole program and hands it each notified text.
 */
#include "gamelink/GameMessageObserver.h"

#include <utility>

namespace vextor {

namespace {
GameMessageObserver& Observer() {
    static GameMessageObserver observer;
    return observer;
}
}  // namespace

GameMessageObserver SetGameMessageObserver(GameMessageObserver observer) {
    return std::exchange(Observer(), std::move(observer));
}

void NotifyGameMessage(std::string_view text) {
    // Calling an empty std::function would throw std::bad_function_call.
    if (Observer()) {
        Observer()(text);
    }
}

}  // namespace vextor
