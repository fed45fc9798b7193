// The composition's list of page objects: one list per window, which frees its pages once, in
// the order they were made, when the window goes.
#include "app/OwnedPages.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace quillon::test {
namespace {

// A page that notes its name when it is freed.
class NotingPage : public QObject {
public:
  NotingPage(QStringList &freed, QString name) : m_freed(freed), m_name(std::move(name)) {}
  ~NotingPage() override { m_freed << m_name; }

private:
  // Held by reference, so the list must outlive the page: each test declares it before the window
  // whose end frees the pages.
  QStringList &m_freed;
  const QString m_name;
};

void addPage(QObject &window, QStringList &freed, const QString &name) {
  TOwnedPages::Of(window).Add(std::make_unique<NotingPage>(freed, name));
}

TEST(OwnedPages, TheWindowFreesItsPagesInTheOrderTheyWereMade) {
  QStringList freed;
  {
    // The inner scope ends the window while the list of names lives on to be checked.
    QObject window;
    addPage(window, freed, QStringLiteral("first"));
    addPage(window, freed, QStringLiteral("second"));
    addPage(window, freed, QStringLiteral("third"));
    EXPECT_EQ(TOwnedPages::Of(window).Count(), 3);
    EXPECT_TRUE(freed.isEmpty());
  }
  EXPECT_EQ(freed, (QStringList{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")}));
}

TEST(OwnedPages, EachWindowHasItsOwnList) {
  QStringList freed;
  // Declared after the name list and so destroyed before it: its page can still note its name at
  // the end of the test, after the last check.
  QObject kept;
  {
    QObject going;
    addPage(kept, freed, QStringLiteral("kept"));
    addPage(going, freed, QStringLiteral("going"));
    EXPECT_NE(&TOwnedPages::Of(kept), &TOwnedPages::Of(going));
    EXPECT_EQ(TOwnedPages::Of(kept).Count(), 1);
  }
  EXPECT_EQ(freed, QStringList{QStringLiteral("going")});
}

TEST(OwnedPages, APageFreedBeforeItsWindowIsFreedOnce) {
  QStringList freed;
  {
    QObject window;
    auto early = std::make_unique<NotingPage>(freed, QStringLiteral("early"));
    // Taken before the move, which leaves the unique_ptr null.
    NotingPage *earlyPage = early.get();
    TOwnedPages::Of(window).Add(std::move(early));
    addPage(window, freed, QStringLiteral("late"));
    // The page goes while its window still lives. The window's end must then free only "late"; a
    // second "early" in the names would mean a double delete.
    delete earlyPage;
    EXPECT_EQ(freed, QStringList{QStringLiteral("early")});
  }
  EXPECT_EQ(freed, (QStringList{QStringLiteral("early"), QStringLiteral("late")}));
}

TEST(OwnedPages, MakeOwnedPageHandsOutThePageItPutInTheList) {
  struct WindowPage : QObject {
    explicit WindowPage(QObject *window) : Window(window) {}
    QObject *Window;
  };
  QObject window;
  WindowPage *page = MakeOwnedPage<WindowPage>(window);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Window, &window);
  // Without a QObject parent, Qt's own deletion of children does not free the page, which leaves
  // that to the list.
  EXPECT_EQ(page->parent(), nullptr);
  EXPECT_EQ(TOwnedPages::Of(window).Count(), 1);
}

}  // namespace
}  // namespace quillon::test
