#include "ui/herd/LayoutControles.h"

#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdStaticText.h"

#include <QFrame>
#include <QLabel>

int ReposicionaControles(QWidget* container) {
    int posicao = 6, total = 0;
    for (QObject* o : container->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isHidden()) continue;
        int cresce = -1;
        if (auto* st = qobject_cast<TvdStaticText*>(w)) {
            st->move(st->x(), posicao);
            if (QWidget* alvo = st->FocusControl()) alvo->move(alvo->x(), posicao);
            cresce = 3 + st->height();
        } else if (qobject_cast<TvdRadioGroup*>(w)) {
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

void PreenchePeriodoControles(QWidget* container, const QDate& inicio, const QDate& fim) {
    for (QLabel* rotulo : container->findChildren<QLabel*>()) {
        if (rotulo->isHidden()) continue;
        auto* data = qobject_cast<TvdDate*>(rotulo->buddy());
        if (!data || data->GetData().isValid()) continue;
        const QString texto = rotulo->text().toUpper();
        if (texto.contains(QLatin1String("INICIAL"))) data->SetData(inicio);
        else if (texto.contains(QLatin1String("FINAL"))) data->SetData(fim);
    }
}
