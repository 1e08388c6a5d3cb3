// A framed group of radio buttons laid out in columns, of which at most one is chosen
// and possibly none: the settings dialog's mode choice.
#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace dialogs {

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(int columns, QWidget *parent = nullptr);

    // Replaces the items; none is chosen afterwards.
    void setItems(const QStringList &items);
    int count() const;
    QRadioButton *item(int index) const;
    // The chosen item, or -1 when none is.
    int itemIndex() const;
    // Chooses an item; -1 (or any index out of range) chooses none.
    void setItemIndex(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrangeItems();

    int columns_;
    QButtonGroup *group_;
};

}  // namespace dialogs
