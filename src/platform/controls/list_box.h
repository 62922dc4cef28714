#pragma once

#include <QTreeWidget>
#include <QVariant>

#include "platform/controls/control.h"

namespace platform {

// A list of rows in columns under an optional header. Rows and columns count from 0; -1 means
// no row. SelectionChanged is raised whenever the selected row changes, by the user or by code
// (RemoveAllRows on a list with a selection too).
class ListBox final : public Control {
  Q_OBJECT

 public:
  ListBox();

  qint64 ColumnCount() const;
  void SetColumnCount(qint64 count);
  // Column widths as text, e.g. "45%,15%,40%"; applied again whenever the list is resized.
  QString ColumnWidths() const { return columnWidths_; }
  void SetColumnWidths(const QString& widths);
  bool HasHeader() const;
  void SetHasHeader(bool has);
  QString HeaderAt(qint64 column) const;
  void SetHeaderAt(qint64 column, const QString& text);
  // 0 single row, 1 several rows.
  qint64 RowSelectionType() const { return rowSelectionType_; }
  void SetRowSelectionType(qint64 type);
  bool HasVerticalScrollbar() const { return verticalScrollbar_; }
  void SetHasVerticalScrollbar(bool has);
  bool HasHorizontalScrollbar() const { return horizontalScrollbar_; }
  void SetHasHorizontalScrollbar(bool has);
  bool HasBorder() const;
  void SetHasBorder(bool border);

  qint64 RowCount() const;
  void RemoveAllRows();
  // Adds a row at the end whose first cell holds the text.
  void AddRow(const QString& firstCellText);
  // Index of the row added last, -1 when none was added since the list was last emptied.
  qint64 LastAddedRowIndex() const { return lastAddedRow_; }
  // Index of the last row, -1 when the list is empty.
  qint64 LastRowIndex() const { return RowCount() - 1; }
  // Throws std::out_of_range for a row or column outside the list.
  QString CellTextAt(qint64 row, qint64 column) const;
  void SetCellTextAt(qint64 row, qint64 column, const QString& text);
  QVariant RowTagAt(qint64 row) const;
  void SetRowTagAt(qint64 row, const QVariant& tag);
  // The selected row, -1 for none. Setting -1 (or any row outside the list) selects nothing.
  qint64 SelectedRowIndex() const;
  void SetSelectedRowIndex(qint64 row);

  QTreeWidget* Tree() const;
  const PropertyTable& DesignProperties() const override;

 signals:
  void SelectionChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void NoteSelection();
  QTreeWidgetItem* RowItem(qint64 row) const;
  void ApplyColumnWidths();

  QString columnWidths_;
  qint64 rowSelectionType_ = 0;
  bool verticalScrollbar_ = true;
  bool horizontalScrollbar_ = false;
  qint64 lastSelectedRow_ = -1;
  qint64 lastAddedRow_ = -1;
};

}  // namespace platform
