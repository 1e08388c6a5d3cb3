// RadioGroup: its items, the chosen one, and their places in the columns.
#include "dialogs/radio_group.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace dialogs {
namespace {

// Free space left of the first column, and right of the last one beyond that.
constexpr int SideMargin = 6;
constexpr int ColumnsGap = 2;

}  // namespace

RadioGroup::RadioGroup(int columns, QWidget *parent)
    : QGroupBox(parent), columns_(qMax(1, columns)), group_(new QButtonGroup(this)) {}

void RadioGroup::setItems(const QStringList &items) {
    for (QAbstractButton *button : group_->buttons()) {
        group_->removeButton(button);
        delete button;
    }
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], this);
        button->setObjectName(QStringLiteral("item%1").arg(i));
        group_->addButton(button, i);
        button->show();
    }
    arrangeItems();
}

int RadioGroup::count() const { return int(group_->buttons().size()); }

QRadioButton *RadioGroup::item(int index) const { return qobject_cast<QRadioButton *>(group_->button(index)); }

int RadioGroup::itemIndex() const { return group_->checkedId(); }

void RadioGroup::setItemIndex(int index) {
    if (QAbstractButton *button = group_->button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked unless told otherwise for a moment.
    if (QAbstractButton *checked = group_->checkedButton()) {
        group_->setExclusive(false);
        checked->setChecked(false);
        group_->setExclusive(true);
    }
}

void RadioGroup::resizeEvent(QResizeEvent *event) {
    QGroupBox::resizeEvent(event);
    arrangeItems();
}

void RadioGroup::arrangeItems() {
    const QList<QAbstractButton *> buttons = group_->buttons();
    if (buttons.isEmpty()) return;
    // The items fill the columns top to bottom in equal cells, as tall as an item needs,
    // the rows centred in the frame.
    const int perColumn = (int(buttons.size()) + columns_ - 1) / columns_;
    const int columnWidth = (width() - SideMargin - ColumnsGap) / columns_;
    int rowHeight = 0;
    for (const QAbstractButton *button : buttons) rowHeight = qMax(rowHeight, button->sizeHint().height());
    const int top = qMax(0, (height() - perColumn * rowHeight) / 2);
    for (int i = 0; i < buttons.size(); ++i)
        group_->button(i)->setGeometry(SideMargin + (i / perColumn) * columnWidth, top + (i % perColumn) * rowHeight,
                                       columnWidth, rowHeight);
}

}  // namespace dialogs
