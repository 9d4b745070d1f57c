#pragma once

#include <QSlider>

// The ribbon's slider element. A position the user chooses fires the
// element's command (PositionChosen); SetPos moves it silently, so a handler
// that keeps two copies in step does not fire the command again.
class CRibbonSlider : public QSlider {
    Q_OBJECT
public:
    CRibbonSlider(int minimum, int maximum, int position, int width, QWidget* parent = nullptr);

    int GetPos() const { return value(); }
    void SetPos(int position);

signals:
    void PositionChosen(int position);

private:
    bool m_bSetting = false;
};
