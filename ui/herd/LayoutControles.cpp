/*
 * Places controls by walking a container's direct children in their list order, so creation order
 * decides who comes first. One routine stacks captions together with the controls they label, the
 * other runs separate caption and edit columns. Both skip explicitly hidden controls, which works
 * before the form is shown. The period filler instead searches labels at any depth and reaches the
 * date controls through their buddies.
 */
#include "ui/herd/LayoutControles.h"

#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdStaticText.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>

int ReposicionaControles(QWidget* container) {
    int posicao = 6, total = 0;
    for (QObject* o : container->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isHidden()) continue;
        // -1 marks a child that takes no height of its own, such as an edit, which moves only
        // through its caption's focus control.
        int cresce = -1;
        if (auto* st = qobject_cast<TvdStaticText*>(w)) {
            st->move(st->x(), posicao);
            if (QWidget* alvo = st->FocusControl()) alvo->move(alvo->x(), posicao);
            cresce = 3 + st->height();
        } else if (qobject_cast<TvdRadioGroup*>(w)) {
            // Groups, panels and check boxes add to the height but are not moved.
            cresce = 10 + w->height();
        } else if (qobject_cast<TvdPanel*>(w) || qobject_cast<TvdCheckBox*>(w) ||
                   (qobject_cast<QFrame*>(w) && !qobject_cast<QLabel*>(w))) {
            cresce = 3 + w->height();
        }
        if (cresce < 0) continue;
        total += cresce;
        posicao = total;
    }
    return total;
}

namespace {
// A plain frame that holds controls (not a caption, not a bevel line).
bool ehPainel(QWidget* w) {
    // Exactly a frame: edits, memos and grids derive from QFrame too.
    auto* f = qobject_cast<QFrame*>(w);
    return f && w->metaObject() == &QFrame::staticMetaObject && f->frameShape() != QFrame::HLine &&
           f->frameShape() != QFrame::VLine;
}
}  // namespace

// The two tops are working copies, while `altura` is the caller's own variable and shrinks as
// hidden rows are found.
void ReposicionaControlesPainel(QWidget* painel, int topoRotulo, int topoEdit, int& altura, int passo) {
    if (!painel) return;
    for (QObject* o : painel->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->parentWidget() != painel) continue;
        if (qobject_cast<TvdStaticText*>(w)) {
            if (w->isHidden()) {
                altura -= passo;
                continue;
            }
            w->move(w->x(), topoRotulo);
            topoRotulo += passo;
        } else if (qobject_cast<TvdRadioGroup*>(w) || qobject_cast<TvdPanel*>(w) || ehPainel(w)) {
            if (w->isHidden()) {
                altura -= passo;
                continue;
            }
            w->move(w->x(), topoRotulo);
            topoRotulo += w->height() + 10;
            // Both columns move on by the same amount, so rows below stay level: a group 40 high
            // pushes each by 50.
            topoEdit += w->height() + 10;
        } else if (qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w) || w->metaObject() == &QFrame::staticMetaObject) {
            continue;  // captions, bevels and group boxes keep their place
        } else if (!w->isHidden() && !w->objectName().isEmpty()) {
            // Hidden or unnamed children take no row. A hidden edit leaves `altura` alone, since
            // its hidden caption already lowered it.
            w->move(w->x(), topoEdit);  // a money edit's suffix follows its move
            topoEdit += passo;
        }
    }
}

void PreenchePeriodoControles(QWidget* container, const QDate& inicio, const QDate& fim) {
    for (QLabel* rotulo : container->findChildren<QLabel*>()) {
        if (rotulo->isHidden()) continue;
        auto* data = qobject_cast<TvdDate*>(rotulo->buddy());
        // A label without a date buddy gives null here and is passed over.
        if (!data || data->GetData().isValid()) continue;
        const QString texto = rotulo->text().toUpper();
        // The caption is upper-cased first, so "Data inicial" matches. One holding both words gets
        // the start date.
        if (texto.contains(QLatin1String("INICIAL"))) data->SetData(inicio);
        else if (texto.contains(QLatin1String("FINAL"))) data->SetData(fim);
    }
}
