#include "ui/forms/FiltroUmValor.h"

#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "ui/controls/TvdComboBox.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdBitBtn.h"

TfvdFiltroEspecifico::TfvdFiltroEspecifico(QWidget* parent) : TfvdFormConfirmarCancelarBase2002(parent) {
    setObjectName(QStringLiteral("fvdFiltroEspecifico"));
    setWindowTitle(QStringLiteral("Filtro"));
    resize(360, 130);
    stColuna = new TvdLabel(QStringLiteral("Valor"), vdPanel1);
    stColuna->setObjectName(QStringLiteral("stColuna"));
    stColuna->vdRequiredField = true;
    stColuna->move(12, AlturaFaixa + 10);
    seColuna = new TvdComboBox(vdPanel1);
    seColuna->setObjectName(QStringLiteral("seColuna"));
    seColuna->setEditable(false);
    seColuna->setGeometry(12, AlturaFaixa + 28, 330, 22);
    stColuna->SetFocusControl(seColuna);
    btConfirmar->setDefault(true);
}

void TfvdFiltroEspecifico::ConfiguraConsulta(TvdConnection& conexao, const QString& tabela, const QString& campoChave,
                                             const QString& campoNome, const QString& caption) {
    if (!caption.isEmpty()) stColuna->setText(caption);
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %2")
                   .arg(ExigeIdentificadorSQL(campoChave), ExigeIdentificadorSQL(campoNome), ExigeIdentificadorSQL(tabela));
    q.Open();
    seColuna->clear();
    seColuna->addItem(QString(), QVariant());
    for (q.First(); !q.Eof(); q.Next()) seColuna->addItem(q.Fields(1).AsString().trimmed(), q.Fields(0).Value());
    seColuna->setCurrentIndex(0);
}

QString TfvdFiltroEspecifico::ChaveEscolhida() const { return seColuna->currentData().toString(); }
QString TfvdFiltroEspecifico::TextoEscolhido() const { return seColuna->currentText(); }

void TfvdFiltroEspecifico::btConfirmarClick() {
    setResult(0);
    ValidaCamposObrigatorios();
    TfvdFormConfirmarCancelarBase2002::btConfirmarClick();
}
