/*
 * Helpers over filter controls owned by a report window: one checks the required dates, one reads
 * a date, and a pair shows and reads the sale's partner.
 */
#include "finance/FiltroRelEstoqueProdutos.h"

#include "core/text/Mensagem.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/forms/CriaControle.h"
#include "ui/forms/TfvdFormBase2002.h"

#include <QDate>

bool DatasObrigatoriasPreenchidas(const QList<std::pair<TvdStaticText*, TvdDate*>>& datas) {
    for (auto [st, d] : datas) {
        // Hidden boxes are skipped, so a date the window does not show cannot block the report.
        if (d->isHidden() || !st->vdRequiredField() || !d->text().trimmed().isEmpty()) continue;
        // Focus and message go to the first failure only. The "&" is Qt's shortcut mark and is
        // removed from the label text.
        d->setFocus(Qt::OtherFocusReason);
        ::MensagemErro(TfvdFormBase2002::MsgCampoObrigatorio, {QString(st->text()).remove(QLatin1Char('&'))});
        return false;
    }
    return true;
}

QDate DataDoCampo(TvdDate* d) { return d->text().trimmed().isEmpty() ? QDate() : d->GetData(); }

void MostraParceiroVenda(const TParceiroVenda& p) {
    const bool externa = p.externa->isChecked(), granja = p.granja->isChecked();
    p.stEntidade->setVisible(externa);
    p.seEntidade->setVisible(externa);
    if (!externa) p.seEntidade->Clear();
    p.stGranja->setVisible(granja);
    p.seGranja->setVisible(granja);
    if (!granja) p.seGranja->Clear();
}

// Writes only the code of the chosen kind, so the caller should pass both codes in empty.
void LeParceiroVenda(const TParceiroVenda& p, QString& tipo, QString& cdEntidade, QString& cdGranja) {
    if (p.externa->isChecked()) {
        tipo = QStringLiteral("E");
        cdEntidade = CodigoEscolhido(p.seEntidade, "cdEntidade");
    } else if (p.granja->isChecked()) {
        tipo = QStringLiteral("S");
        cdGranja = CodigoEscolhido(p.seGranja, "cdEmpresa");
    } else {
        tipo = QStringLiteral("T");
    }
}
