#pragma once

#include <QComboBox>

// The ribbon's combo box element: its text field has the width the ribbon
// description gives (the drop-down button comes on top), and its drop-down
// list has a height of its own. Picking an item fires the element's command
// (QComboBox::activated); setting the current index from code does not.
class CRibbonComboBox : public QComboBox {
    Q_OBJECT
public:
    CRibbonComboBox(int textWidth, bool hasEditBox, QWidget* parent = nullptr);

    // The drop-down list's height in pixels; 0 leaves the style's own.
    void SetDropDownHeight(int height);
    int DropDownHeight() const { return m_nDropDownHeight; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void showPopup() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void KeepEmptyHints();
    void PrepareList();

    int m_nDropDownHeight = 0;
    bool m_bListPrepared = false;
    QSize m_sizeHint;
    QSize m_minimumSizeHint;
};
