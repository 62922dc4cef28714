/*
 * Wraps a QTreeWidget as a flat list of rows in columns. Rows are top-level items only, with root
 * decoration and expanding turned off, so a row index is a top-level item position. Column widths
 * come from a text spec and are recomputed against the viewport's width when the viewport is
 * resized, when the column count changes and when the vertical scrollbar setting changes. Qt's
 * selection changes go through NoteSelection, which raises SelectionChanged only when the lowest
 * selected row differs from the one last reported.
 */
#include "platform/controls/list_box.h"

#include <QEvent>
#include <QHeaderView>
#include <stdexcept>
#include <string>

#include "platform/controls/column_widths.h"

namespace platform {
namespace {

// Row tags are stored as item data on column 0 under this custom role, apart from the text Qt
// keeps for the cell.
constexpr int kRowTagRole = Qt::UserRole + 1;
// Column counts are clamped to 1..256.
constexpr qint64 kMaximumColumns = 256;

}  // namespace

ListBox::ListBox() : Control(new QTreeWidget) {
  QTreeWidget* tree = Tree();
  tree->setRootIsDecorated(false);
  tree->setItemsExpandable(false);
  tree->setUniformRowHeights(true);
  tree->setAllColumnsShowFocus(true);
  tree->setSelectionBehavior(QAbstractItemView::SelectRows);
  tree->setSelectionMode(QAbstractItemView::SingleSelection);
  tree->setDragEnabled(false);
  tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  tree->setHeaderLabels({QString()});  // one column, no heading
  tree->header()->setSectionsMovable(false);
  tree->header()->setStretchLastSection(false);
  tree->header()->setSectionResizeMode(QHeaderView::Fixed);
  // The filter watches the viewport rather than the tree, because the viewport's size is the width
  // the columns share.
  tree->viewport()->installEventFilter(this);
  QObject::connect(tree, &QTreeWidget::itemSelectionChanged, this, &ListBox::NoteSelection);
}

// Comparing with lastSelectedRow_ stops repeat signals when a change leaves the lowest selected
// row the same, e.g. extending a multi-row selection downward.
void ListBox::NoteSelection() {
  const qint64 row = SelectedRowIndex();
  if (row == lastSelectedRow_) return;
  lastSelectedRow_ = row;
  RunEventHandler("SelectionChanged", [this] { emit SelectionChanged(); });
}

QTreeWidget* ListBox::Tree() const {
  return static_cast<QTreeWidget*>(Widget());
}

qint64 ListBox::ColumnCount() const {
  return Tree()->columnCount();
}

void ListBox::SetColumnCount(qint64 count) {
  QTreeWidget* tree = Tree();
  const int before = tree->columnCount();
  // A count of 0 gives 1 column, and 1000 gives 256.
  tree->setColumnCount(static_cast<int>(qBound<qint64>(1, count, kMaximumColumns)));
  // Qt numbers new columns in the header; a new column starts with an empty heading.
  for (int column = before; column < tree->columnCount(); ++column) tree->headerItem()->setText(column, QString());
  ApplyColumnWidths();
}

void ListBox::SetColumnWidths(const QString& widths) {
  columnWidths_ = widths;
  ApplyColumnWidths();
}

bool ListBox::HasHeader() const {
  return !Tree()->isHeaderHidden();
}
void ListBox::SetHasHeader(bool has) {
  Tree()->setHeaderHidden(!has);
}

QString ListBox::HeaderAt(qint64 column) const {
  if (column < 0 || column >= ColumnCount()) throw std::out_of_range("list column " + std::to_string(column));
  return Tree()->headerItem()->text(static_cast<int>(column));
}

void ListBox::SetHeaderAt(qint64 column, const QString& text) {
  if (column < 0 || column >= ColumnCount()) throw std::out_of_range("list column " + std::to_string(column));
  Tree()->headerItem()->setText(static_cast<int>(column), text);
}

void ListBox::SetRowSelectionType(qint64 type) {
  rowSelectionType_ = type;
  // Any type other than 1 falls back to single selection, though the value given is still stored
  // and reported.
  Tree()->setSelectionMode(type == 1 ? QAbstractItemView::ExtendedSelection
                                     : QAbstractItemView::SingleSelection);
}

void ListBox::SetHasVerticalScrollbar(bool has) {
  verticalScrollbar_ = has;
  Tree()->setVerticalScrollBarPolicy(has ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  // A vertical scrollbar takes width from the viewport, so the widths are recomputed here as well.
  ApplyColumnWidths();
}

void ListBox::SetHasHorizontalScrollbar(bool has) {
  horizontalScrollbar_ = has;
  Tree()->setHorizontalScrollBarPolicy(has ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

bool ListBox::HasBorder() const {
  return Tree()->frameShape() != QFrame::NoFrame;
}
void ListBox::SetHasBorder(bool border) {
  Tree()->setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
}

qint64 ListBox::RowCount() const {
  return Tree()->topLevelItemCount();
}

void ListBox::RemoveAllRows() {
  Tree()->clear();
  lastAddedRow_ = -1;
  // NoteSelection is called directly so a list that had a selection reports -1; if Qt also signals
  // the change, the comparison in NoteSelection keeps it to one SelectionChanged.
  NoteSelection();
}

void ListBox::AddRow(const QString& firstCellText) {
  auto* item = new QTreeWidgetItem;
  item->setText(0, firstCellText);
  // New rows are selectable and enabled but not editable or checkable; only cell 0 gets text, and
  // the other cells start empty.
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  Tree()->addTopLevelItem(item);
  // The new row is always appended, so its index is the count minus one.
  lastAddedRow_ = RowCount() - 1;
}

// Shared bounds check for every row accessor; it throws before any item is touched.
QTreeWidgetItem* ListBox::RowItem(qint64 row) const {
  if (row < 0 || row >= RowCount()) throw std::out_of_range("list row " + std::to_string(row));
  return Tree()->topLevelItem(static_cast<int>(row));
}

QString ListBox::CellTextAt(qint64 row, qint64 column) const {
  // The row is checked before the column, so a call with both out of range reports the row.
  QTreeWidgetItem* item = RowItem(row);
  if (column < 0 || column >= ColumnCount()) throw std::out_of_range("list column " + std::to_string(column));
  return item->text(static_cast<int>(column));
}

void ListBox::SetCellTextAt(qint64 row, qint64 column, const QString& text) {
  QTreeWidgetItem* item = RowItem(row);
  if (column < 0 || column >= ColumnCount()) throw std::out_of_range("list column " + std::to_string(column));
  item->setText(static_cast<int>(column), text);
}

QVariant ListBox::RowTagAt(qint64 row) const {
  return RowItem(row)->data(0, kRowTagRole);
}
void ListBox::SetRowTagAt(qint64 row, const QVariant& tag) {
  RowItem(row)->setData(0, kRowTagRole, tag);
}

// With several rows selected, the lowest index wins whatever order Qt lists them in; rows 4 and 2
// selected give 2. Items that are not top level yield -1 and are skipped.
qint64 ListBox::SelectedRowIndex() const {
  const QList<QTreeWidgetItem*> selected = Tree()->selectedItems();
  qint64 first = -1;
  for (QTreeWidgetItem* item : selected) {
    const qint64 row = Tree()->indexOfTopLevelItem(item);
    if (row >= 0 && (first < 0 || row < first)) first = row;
  }
  return first;
}

void ListBox::SetSelectedRowIndex(qint64 row) {
  QTreeWidget* tree = Tree();
  // Rows outside the list, including -1, clear the selection instead of throwing, unlike the cell
  // accessors.
  if (row < 0 || row >= RowCount()) {
    tree->clearSelection();
    return;
  }
  QTreeWidgetItem* item = tree->topLevelItem(static_cast<int>(row));
  // ClearAndSelect with Rows replaces any multi-row selection with this one row and makes it
  // current; scrollToItem then brings it into view.
  tree->setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  tree->scrollToItem(item);
}

void ListBox::ApplyColumnWidths() {
  QTreeWidget* tree = Tree();
  const int columns = tree->columnCount();
  const std::vector<int> widths = ComputeColumnWidths(columnWidths_, columns, tree->viewport()->width());
  // The loop reads one computed width per column, for the current count only.
  for (int column = 0; column < columns; ++column) tree->setColumnWidth(column, widths[column]);
}

bool ListBox::eventFilter(QObject* watched, QEvent* event) {
  // A viewport resize, including one caused by a scrollbar appearing, re-applies the width spec
  // before Control handles the event.
  if (watched == Tree()->viewport() && event->type() == QEvent::Resize) ApplyColumnWidths();
  return Control::eventFilter(watched, event);
}

const PropertyTable& ListBox::DesignProperties() const {
  using T = PropertyType;
  // Built once and shared by every list. The inert entries accept design values this control does
  // not act on and keep them for reading back, and the two whose names start with an underscore
  // are marked hidden.
  static const PropertyTable table("ListBox", &Control::ControlTable(), [] {
    std::vector<Property> p = {
        MakeProperty<ListBox>("ColumnCount", T::Integer,
                              [](ListBox& c, const PropertyValue& v) { c.SetColumnCount(AsInteger(v)); }),
        MakeProperty<ListBox>("ColumnWidths", T::Text,
                              [](ListBox& c, const PropertyValue& v) { c.SetColumnWidths(AsText(v)); }),
        MakeProperty<ListBox>("HasHeader", T::Boolean,
                              [](ListBox& c, const PropertyValue& v) { c.SetHasHeader(AsBoolean(v)); }),
        MakeProperty<ListBox>(
            "RowSelectionType", T::Enumeration,
            [](ListBox& c, const PropertyValue& v) { c.SetRowSelectionType(AsInteger(v)); }),
        MakeProperty<ListBox>(
            "HasVerticalScrollbar", T::Boolean,
            [](ListBox& c, const PropertyValue& v) { c.SetHasVerticalScrollbar(AsBoolean(v)); }),
        MakeProperty<ListBox>(
            "HasHorizontalScrollbar", T::Boolean,
            [](ListBox& c, const PropertyValue& v) { c.SetHasHorizontalScrollbar(AsBoolean(v)); }),
        MakeProperty<ListBox>("HasBorder", T::Boolean,
                              [](ListBox& c, const PropertyValue& v) { c.SetHasBorder(AsBoolean(v)); }),
        InertProperty("_ScrollOffset", T::Integer, true),
        InertProperty("_ScrollWidth", T::Integer, true),
        InertProperty("DefaultRowHeight", T::Integer),
        InertProperty("GridLineStyle", T::Enumeration),
        InertProperty("HeadingIndex", T::Integer),
        InertProperty("InitialValue", T::Text),
        InertProperty("DropIndicatorVisible", T::Boolean),
        InertProperty("AllowFocusRing", T::Boolean),
        InertProperty("AllowAutoHideScrollbars", T::Boolean),
        InertProperty("AllowResizableColumns", T::Boolean),
        InertProperty("AllowRowDragging", T::Boolean),
        InertProperty("AllowRowReordering", T::Boolean),
        InertProperty("AllowExpandableRows", T::Boolean),
        InertProperty("RequiresSelection", T::Boolean),
    };
    for (Property& font : Control::FontProperties()) p.push_back(std::move(font));
    return p;
  }());
  return table;
}

}  // namespace platform
