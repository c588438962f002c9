/*
 * Presents a list of computer records as a flat Qt table, one row per record and one column per
 * entry of ComputerColumns. Besides the records, the model keeps a set of addresses marked
 * unreachable. data combines a record with that mark to get the state, which picks the row tint,
 * the first column's icon and the tooltip. Changes go through MergeStatusReport, MarkUnreachable,
 * sort, Prune and Clear. Each wraps its edit of the records in the matching Qt notifications, so
 * views and persistent indexes stay in step. A status report for an address clears its unreachable
 * mark.
 */
#include "gui/console/computer_table_model.h"

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include "core/console/computer_columns.h"
#include "core/console/computer_state.h"
#include "core/console/discovery_client.h"
#include "core/protocol/remote_protocol.h"

namespace ostrel {

namespace {

QColor StateColour(ComputerState state) {
    switch (state) {
        case ComputerState::kLocked:
            return {200, 40, 40};
        case ComputerState::kUnreachable:
            return {130, 130, 130};
        case ComputerState::kUnlocked:
            break;
    }
    return {40, 150, 60};
}

// The state's colour three parts white: a tint that keeps the text readable.
QColor RowColour(ComputerState state) {
    // For example, the locked red (200, 40, 40) becomes (241, 201, 201), since (200 + 765) / 4 =
    // 241 and (40 + 765) / 4 = 201.
    const QColor colour = StateColour(state);
    return {(colour.red() + 3 * 255) / 4, (colour.green() + 3 * 255) / 4,
            (colour.blue() + 3 * 255) / 4};
}

// A filled disc for unlocked, a square for locked, a hollow ring for unreachable: told apart by
// shape as well as by colour.
QIcon StateIcon(ComputerState state) {
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = StateColour(state);
    if (state == ComputerState::kUnreachable) {
        painter.setPen(QPen(colour, 2));
        painter.drawEllipse(2, 2, 10, 10);
    } else if (state == ComputerState::kLocked) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawRect(2, 5, 10, 8);
        painter.setPen(QPen(colour, 2));
        painter.setBrush(Qt::NoBrush);
        // The locked picture adds an arc over the square. Qt angles are in sixteenths of a degree,
        // so 0 to 180 * 16 draws the upper half.
        painter.drawArc(4, 1, 6, 8, 0, 180 * 16);
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(2, 2, 10, 10);
    }
    // The same picture on a selected row: a tint would blur the colour that tells the state.
    QIcon icon;
    icon.addPixmap(pixmap, QIcon::Normal);
    icon.addPixmap(pixmap, QIcon::Selected);
    return icon;
}

const QIcon& CachedStateIcon(ComputerState state) {
    // The icons are built once and indexed by the state's numeric value, so the array's order must
    // follow the enum's: unlocked, locked, unreachable.
    static const QIcon icons[] = {StateIcon(ComputerState::kUnlocked),
                                  StateIcon(ComputerState::kLocked),
                                  StateIcon(ComputerState::kUnreachable)};
    return icons[static_cast<int>(state)];
}

}  // namespace

ComputerTableModel::ComputerTableModel(QObject* parent) : QAbstractTableModel(parent) {}

int ComputerTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent would mean a child of a cell, and a flat table has none.
    return parent.isValid() ? 0 : static_cast<int>(computers_.Count());
}

int ComputerTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(ComputerColumns().size());
}

QVariant ComputerTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(computers_.Count())) return {};
    const TComputer& computer = computers_.At(static_cast<std::size_t>(index.row()));
    // The lambda is lazy, so the display role never computes the state.
    const auto state = [&] { return StateOf(computer, Unreachable(computer)); };
    switch (role) {
        case Qt::DisplayRole:
            return QString::fromStdString(ComputerColumnText(computer, index.column()));
        case Qt::DecorationRole:
            return index.column() == 0 ? QVariant(CachedStateIcon(state())) : QVariant();
        case Qt::BackgroundRole:
            return RowColour(state());
        case Qt::ToolTipRole: {
            const std::string_view word = StateWord(state());
            // The string view carries no terminating zero, so its length is passed explicitly.
            return QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size()));
        }
        default:
            return {};
    }
}

void ComputerTableModel::MarkUnreachable(const std::string& address) {
    // A duplicate mark returns early without repainting.
    if (!unreachable_.insert(address).second) return;
    for (std::size_t row = 0; row < computers_.Count(); ++row) {
        if (computers_.At(row).internalIp == address) {
            const int r = static_cast<int>(row);
            // Whole rows change because the background tint covers every column, and every record
            // with that address is refreshed.
            emit dataChanged(index(r, 0), index(r, columnCount() - 1));
        }
    }
}

bool ComputerTableModel::Unreachable(const TComputer& computer) const {
    // The empty check skips the lookup in the usual case, when nothing is marked.
    return !unreachable_.empty() && unreachable_.count(computer.internalIp) != 0;
}

QVariant ComputerTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= columnCount()) {
        return {};
    }
    const std::string_view caption = ComputerColumns()[static_cast<std::size_t>(section)].caption;
    return QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size()));
}

void ComputerTableModel::sort(int column, Qt::SortOrder order) {
    // Views are told before any row moves.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Rows move: persistent indexes (selection, current row) follow their records.
    const QModelIndexList before = persistentIndexList();
    // Names identify the records across the sort. Each persistent index is mapped to its record's
    // new row by name, or to row 0 if the name is not found.
    std::vector<std::string> names;
    for (const QModelIndex& index : before) {
        names.push_back(computers_.At(static_cast<std::size_t>(index.row())).computerName);
    }
    SortComputers(computers_, column, order == Qt::AscendingOrder);
    QModelIndexList after;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto row = computers_.IndexOfName(names[i]);
        after.push_back(
            index(static_cast<int>(row.value_or(0)), before[static_cast<int>(i)].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int ComputerTableModel::MergeStatusReport(const std::string& report) {
    // A report from an address ends that address's unreachable mark.
    if (!unreachable_.empty()) unreachable_.erase(TagValue(report, kInternalIpTag));
    const auto existing = computers_.IndexOfReport(report);
    if (existing) {
        computers_.MergeStatusReport(report);
        const int row = static_cast<int>(*existing);
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        return row;
    }
    // A new record is announced as the last row.
    const int row = rowCount();
    beginInsertRows({}, row, row);
    computers_.MergeStatusReport(report);
    endInsertRows();
    return row;
}

void ComputerTableModel::Prune(const std::vector<std::string>& found) {
    // Descending rows; each run of neighbours goes in one removal.
    const std::vector<std::size_t> rows = RecordsToPrune(computers_, found);
    std::vector<std::pair<std::size_t, std::size_t>> runs;  // first, count
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t first = rows[i];
        // rows are descending, so a neighbour is one less than the current run's first row. For
        // example, 9, 8, 7, 4 gives the runs (7, 3) and (4, 1).
        std::size_t j = i + 1;
        while (j < rows.size() && rows[j] + 1 == first) first = rows[j++];
        runs.emplace_back(first, j - i);
        i = j;
    }
    // Each removal costs the view a pass over its rows: many runs go in one reset.
    constexpr std::size_t kMostRuns = 4;
    // Five or more runs become one reset instead.
    if (runs.size() > kMostRuns) {
        beginResetModel();
        computers_.RemoveRows(rows);
        endResetModel();
        return;
    }
    // Runs go from the highest rows down, so removing one never shifts the rows of the runs still
    // to come.
    for (const auto& [first, count] : runs) {
        beginRemoveRows({}, static_cast<int>(first), static_cast<int>(first + count - 1));
        computers_.RemoveRange(first, count);
        endRemoveRows();
    }
}

void ComputerTableModel::Clear() {
    // A reset drops every persistent index along with the rows.
    beginResetModel();
    computers_.Clear();
    endResetModel();
}

}  // namespace ostrel
