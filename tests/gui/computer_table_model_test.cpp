/*
 * Tests ComputerTableModel through a sortable QTableView: its header texts, the formatted idle
 * times, header clicks that sort each column by its own key in both directions, a selection kept
 * through sorting and Prune, and MergeStatusReport either refreshing a row or appending one.
 */
#include "gui/console/computer_table_model.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

namespace ostrel {
namespace {

// Builds a report in the tag form MergeStatusReport reads; the status is always Unlocked.
std::string Report(const std::string& name, const std::string& address, const std::string& idle) {
    return "<computername>" + name + "</computername><internalip>" + address +
           "</internalip><status>Unlocked</status><idletime>" + idle + "</idletime>";
}

class ComputerTableModelTest : public testing::Test {
protected:
    ComputerTableModelTest() {
        // Chosen so that the orders differ by column. The names mix letter case, the addresses
        // sort differently as numbers (.9, .10, .100) than as text, and "abc" is no number of
        // seconds.
        model_.MergeStatusReport(Report("beta", "10.0.0.10", "120"));
        model_.MergeStatusReport(Report("Alpha", "10.0.0.9", "abc"));
        model_.MergeStatusReport(Report("gamma", "10.0.0.100", "7"));
        view_.setModel(&model_);
        view_.setSortingEnabled(true);
        view_.sortByColumn(0, Qt::AscendingOrder);
        view_.setSelectionBehavior(QAbstractItemView::SelectRows);
        view_.resize(900, 300);
        view_.show();
    }

    QStringList Column(int column) const {
        QStringList texts;
        for (int row = 0; row < model_.rowCount(); ++row) {
            texts << model_.index(row, column).data().toString();
        }
        return texts;
    }

    // Clicks the middle of the header section. sectionViewportPosition gives its place in the
    // viewport, where the click lands.
    void ClickHeader(int column) {
        QHeaderView* header = view_.horizontalHeader();
        const QPoint centre(
            header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
    }

    ComputerTableModel model_;
    QTableView view_;
};

TEST_F(ComputerTableModelTest, ShowsTheColumnTableOnDemand) {
    ASSERT_EQ(model_.columnCount(), 15);
    EXPECT_EQ(model_.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Computer");
    EXPECT_EQ(model_.headerData(14, Qt::Horizontal, Qt::DisplayRole).toString(), "SysUpTime");
    // Sorted by name: Alpha, beta, gamma.
    EXPECT_EQ(model_.index(0, 4).data().toString(), "(n/a)");
    // 120 seconds reads "2 min 0 sec"; a row past the third gives an invalid value rather than
    // text.
    EXPECT_EQ(model_.index(1, 4).data().toString(), "2 min 0 sec");
    EXPECT_FALSE(model_.index(5, 0).data().isValid());
}

TEST_F(ComputerTableModelTest, HeaderClicksSortEachColumnByItsKeyBothWays) {
    // A click on another column sorts it ascending; a second click on it, descending.
    struct Step {
        int column;
        QStringList names;
    };
    // The idle column puts the non-numeric "(n/a)" after every number when ascending. The first
    // click on column 0 after column 4 sorts ascending again, because the column changed.
    const Step steps[] = {
        {1, {"Alpha", "beta", "gamma"}},  // addresses by number: .9, .10, .100
        {1, {"gamma", "beta", "Alpha"}},  // the same column again: descending
        {4, {"gamma", "beta", "Alpha"}},  // idle seconds 7, 120, then "(n/a)"
        {0, {"Alpha", "beta", "gamma"}},  // names without letter case
        {0, {"gamma", "beta", "Alpha"}},
    };
    for (const Step& step : steps) {
        ClickHeader(step.column);
        EXPECT_EQ(Column(0), step.names) << step.column;
    }
}

TEST_F(ComputerTableModelTest, SelectionFollowsItsRecordThroughSortAndPrune) {
    view_.sortByColumn(0, Qt::AscendingOrder);
    view_.selectRow(1);  // beta
    // The selection is tied to the record, so after the descending sort it still covers beta
    // although beta's row may have moved.
    view_.sortByColumn(0, Qt::DescendingOrder);
    ASSERT_EQ(view_.selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(view_.selectionModel()->selectedRows()[0].data().toString(), "beta");

    QSignalSpy removed(&model_, &QAbstractItemModel::rowsRemoved);
    // Keeping only beta's address removes the other two records, one rowsRemoved signal each, and
    // the selection stays on beta.
    model_.Prune({"10.0.0.10"});
    EXPECT_EQ(removed.size(), 2);
    EXPECT_EQ(Column(0), QStringList{"beta"});
    EXPECT_EQ(view_.selectionModel()->selectedRows()[0].data().toString(), "beta");
}

TEST_F(ComputerTableModelTest, MergeRefreshesTheRowOrAppendsOne) {
    QSignalSpy inserted(&model_, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model_, &QAbstractItemModel::dataChanged);
    const int rows = model_.rowCount();
    // The same name with a new address refreshes that row in place: one dataChanged and no insert.
    const int row = model_.MergeStatusReport(Report("gamma", "10.0.0.101", "8"));
    EXPECT_EQ(model_.index(row, 1).data().toString(), "10.0.0.101");
    EXPECT_EQ(changed.size(), 1);
    // A name differing only in letter case is a new record. It is appended at index `rows` (3),
    // and rowsInserted fires once.
    EXPECT_EQ(model_.MergeStatusReport(Report("GAMMA", "10.0.0.102", "8")), rows);
    EXPECT_EQ(inserted.size(), 1);
    EXPECT_EQ(model_.rowCount(), rows + 1);
}

}  // namespace
}  // namespace ostrel
