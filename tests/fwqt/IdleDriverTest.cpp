#include "fw/qt/IdleDriver.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QEvent>

#include <optional>
#include <vector>

#include "fw/UiHost.h"
#include "fwqt/QtTestSupport.h"

namespace vextor::fw::qt {
namespace {

class CountingApp : public App {
public:
    bool InitInstance() override { return true; }
    bool OnIdle(long count) override {
        counts.push_back(count);
        calledDuringModal = calledDuringModal || IsModalLoopActive();
        return true;
    }
    int IdleWaitMilliseconds() override { return waitMs; }

    int waitMs = -1;
    std::vector<long> counts;
    bool calledDuringModal = false;
};

class IdleDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        fwqt_test::QtApp();
        // Events left over from earlier tests belong to no idle period of ours.
        QCoreApplication::processEvents();
    }
    CountingApp m_app;
};

TEST_F(IdleDriverTest, WithoutTimeoutItRunsOncePerIdlePeriod) {
    IdleDriver idle(m_app);
    fwqt_test::RunEventsFor(300);
    // A polling loop would have called it thousands of times.
    ASSERT_GE(m_app.counts.size(), 1u);
    EXPECT_LE(m_app.counts.size(), 3u);

    // An event starts a new idle period with a count from 0.
    std::size_t before = m_app.counts.size();
    QObject target;
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    fwqt_test::RunEventsFor(100);
    ASSERT_GT(m_app.counts.size(), before);
    EXPECT_EQ(m_app.counts.back(), 0);
}

TEST_F(IdleDriverTest, IdleWaitBringsFurtherCallsWithARisingCount) {
    m_app.waitMs = 40;
    IdleDriver idle(m_app);
    fwqt_test::RunEventsFor(600);
    // About one call per 40 ms; generous bounds for a loaded machine.
    EXPECT_GE(m_app.counts.size(), 4u);
    EXPECT_LE(m_app.counts.size(), 20u);
    ASSERT_GE(m_app.counts.size(), 3u);
    EXPECT_EQ(m_app.counts[0], 0);
    EXPECT_EQ(m_app.counts[1], 1);
    EXPECT_EQ(m_app.counts[2], 2);
}

TEST_F(IdleDriverTest, NoCallWhileAModalLoopIsOpenAndOneSoonAfterItCloses) {
    m_app.waitMs = 20;
    std::optional<ModalLoopScope> modal;
    modal.emplace();
    IdleDriver idle(m_app);
    fwqt_test::RunEventsFor(300);
    EXPECT_TRUE(m_app.counts.empty());

    // Closed without any event following: the call still comes.
    modal.reset();
    EXPECT_TRUE(fwqt_test::RunEventsUntil([&] { return !m_app.counts.empty(); }, 2000));
    EXPECT_FALSE(m_app.calledDuringModal);
}

}  // namespace
}  // namespace vextor::fw::qt
