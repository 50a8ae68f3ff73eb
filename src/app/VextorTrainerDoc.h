#pragma once

namespace vextor {

// The main window's document: it holds nothing and is never saved or loaded.
class CVextorTrainerDoc {
public:
    bool OnNewDocument() { return true; }
};

}  // namespace vextor
