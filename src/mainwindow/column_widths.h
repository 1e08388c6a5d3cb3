// The widths of the list's default columns (the price checker's IP, MAC, server's IP and type),
// from the list's own font and style: each fits its title and the widest text it can hold (an
// address with its mark in front, a MAC of six three-digit numbers, the longest type), so that
// the window at its default size shows them whole, in any language.
#pragma once

#include <QList>

class QTreeView;

namespace mainwindow {

// The default columns, left to right.
QList<int> defaultColumns();
// The width column `column` needs to show its title and its widest text whole.
int neededColumnWidth(const QTreeView &list, int column);
// What a default column is given: that width, and for the type column at least its classic 170.
int defaultColumnWidth(const QTreeView &list, int column);
// Gives each default column its default width.
void sizeDefaultColumns(QTreeView &list);
// The list's width that shows the default columns whole beside a vertical scroll bar.
int defaultColumnsListWidth(const QTreeView &list);

}  // namespace mainwindow
