/*
 * Lays panels out side by side and picks a form for each so that the row fits the page's width.
 * Each resize runs Arrange, which first works on a list of forms and a running total, and touches
 * the panels only once the choice is final. The size hint is that of the panels at full size.
 */
#include "RibbonCategoryPage.h"

#include "RibbonPanel.h"

namespace {

constexpr int kLeft = 2;

}  // namespace

CRibbonCategoryPage::CRibbonCategoryPage(QWidget* parent) : QWidget(parent) {}

void CRibbonCategoryPage::AddPanel(CRibbonPanel* panel)
{
    // The page becomes the Qt parent and so deletes the panel with itself.
    panel->setParent(this);
    m_panels.append(panel);
    updateGeometry();
}

QSize CRibbonCategoryPage::sizeHint() const
{
    int width = kLeft;
    int height = 0;
    for (const CRibbonPanel* panel : m_panels) {
        width += panel->WidthFor(CRibbonPanel::Form::Large);
        height = qMax(height, panel->sizeHint().height());
    }
    return {width, height};
}

QSize CRibbonCategoryPage::minimumSizeHint() const
{
    // No minimum width, so the page can become narrower than its panels and leave the fitting to
    // Arrange.
    return {0, sizeHint().height()};
}

void CRibbonCategoryPage::resizeEvent(QResizeEvent*)
{
    Arrange();
}

// Full size first; then the small form, and then the collapsed form, each
// from the rightmost panel leftwards until the panels fit.
void CRibbonCategoryPage::Arrange()
{
    QList<CRibbonPanel::Form> forms(m_panels.size(), CRibbonPanel::Form::Large);
    int total = kLeft;
    for (const CRibbonPanel* panel : m_panels)
        total += panel->WidthFor(CRibbonPanel::Form::Large);
    for (CRibbonPanel::Form smaller : {CRibbonPanel::Form::Small, CRibbonPanel::Form::Collapsed}) {
        for (qsizetype i = m_panels.size() - 1; i >= 0 && total > width(); --i) {
            const int saving = m_panels[i]->WidthFor(forms[i]) - m_panels[i]->WidthFor(smaller);
            // A panel that gains nothing from this form keeps the one it has.
            if (saving <= 0)
                continue;
            forms[i] = smaller;
            total -= saving;
        }
    }
    // Room that collapsing left over goes back to the panels on the left first.
    const auto rank = [](CRibbonPanel::Form form) { return form == CRibbonPanel::Form::Large ? 2 : form == CRibbonPanel::Form::Small ? 1 : 0; };
    // One collapse can free more than was needed. With 300 pixels and a total of 310, a collapse
    // saving 70 leaves 240; a small panel that needs 50 to be large again then gets it, for 290.
    for (qsizetype i = 0; i < m_panels.size(); ++i) {
        for (CRibbonPanel::Form larger : {CRibbonPanel::Form::Large, CRibbonPanel::Form::Small}) {
            if (rank(larger) <= rank(forms[i]))
                continue;
            const int growth = m_panels[i]->WidthFor(larger) - m_panels[i]->WidthFor(forms[i]);
            if (total + growth <= width()) {
                forms[i] = larger;
                total += growth;
                break;
            }
        }
    }
    int x = kLeft;
    for (qsizetype i = 0; i < m_panels.size(); ++i) {
        CRibbonPanel* panel = m_panels[i];
        panel->SetForm(forms[i]);
        const QSize size = panel->sizeHint();
        panel->setGeometry(x, 0, size.width(), height());
        x += size.width();
    }
}
