/*
 * Sets the item filter and the term table before the base FormCreate runs, so both are ready for
 * it and for later TraduzItem calls.
 */
#include "registrations/TfmrFormControleAcesso.h"

TfmrFormControleAcesso::TfmrFormControleAcesso(QWidget* parent) : TfvdFormControleAcesso2002(parent) {
    setObjectName(QStringLiteral("fmrFormControleAcesso"));
}

void TfmrFormControleAcesso::FormCreate() {
    FiltroControle = MontaFiltroControle(ConfigFiltroControleGranja());
    m_termos = TermosItemAcessoGranja();
    TfvdFormControleAcesso2002::FormCreate();
}

QString TfmrFormControleAcesso::TraduzItem(const QString& texto) const { return TraduzItemAcesso(texto, m_termos); }
