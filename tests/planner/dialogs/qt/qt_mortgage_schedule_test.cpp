// The mortgage schedule through the Qt back end, offscreen: its rows in the fixed-pitch
// font under a column header whose titles end where their columns end.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QFontInfo>
#include <QFontMetrics>
#include <QListView>
#include <QPushButton>
#include <string>
#include <vector>

#include "planner/calculators/amortisation.h"
#include "planner/dialogs/dialog_openers.h"
#include "planner/dialogs/mortgage_schedule.h"
#include "planner/model/state.h"
#include "qt_dialog_user.h"
#include "support/scenario_builder.h"
#include "planner/services/open_plan.h"

namespace qm::test {
namespace {

class MortgageScheduleQt : public QtDialogUser {};

// Where the words of a line end, in characters.
std::vector<std::size_t> word_ends(const std::string& line) {
    std::vector<std::size_t> ends;
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] != ' ' && (i + 1 == line.size() || line[i + 1] == ' ')) ends.push_back(i + 1);
    return ends;
}

TEST_F(MortgageScheduleQt, TheHeaderLinesUpWithTheRowsInAFixedPitchFont) {
    DATA& d = add_event(EVENT_MORTGAGE, "House", 30, 60);
    d.amount = 200000;
    d.down_payment = 20000;
    d.rate = 6;
    d.no_years = 30;
    d.monthly_payment = mortgage_payment(d.amount, d.down_payment, d.rate, d.no_years);

    bool fixed = false, header_shown = false;
    std::vector<int> advances;
    QStringList rows;
    with_user([&d] { return DoMoScheDlg(0, d); },
              [&](HWND h, QWidget*) {
                  auto* view = qobject_cast<QListView*>(ws.control_widget(h, MOSCHED_LIST));
                  ASSERT_NE(view, nullptr);
                  fixed = QFontInfo(view->font()).fixedPitch();
                  const QFontMetrics fm(view->font());
                  for (QChar c : QString("W i.1 ")) advances.push_back(fm.horizontalAdvance(c));
                  for (int r = 0; r < view->model()->rowCount(); ++r)
                      rows << view->model()->index(r, 0).data().toString();
                  QWidget* header = ws.list_header(h, MOSCHED_LIST);
                  header_shown = header && header->isVisible();
                  qobject_cast<QPushButton*>(ws.control_widget(h, MOSCHED_OK))->click();
              });
    EXPECT_TRUE(fixed);
    ASSERT_FALSE(advances.empty());
    EXPECT_EQ(advances, std::vector<int>(advances.size(), advances.front())) << "one width for every character";
    EXPECT_TRUE(header_shown);
    ASSERT_EQ(rows.size(), 34);

    // Each title's last character stands over the last digit of a column, and every
    // column has its title.
    const std::vector<std::string>& header = moschedule_template().controls.front().header;
    ASSERT_EQ(header.size(), 2u);
    const std::vector<std::size_t> columns = word_ends(rows.front().toStdString());
    ASSERT_EQ(columns.size(), 7u);
    EXPECT_EQ(word_ends(header[1]), columns);
    EXPECT_EQ(word_ends(header[0]), (std::vector<std::size_t>{columns[3], columns[4], columns[5]}));
}

}  // namespace
}  // namespace qm::test
