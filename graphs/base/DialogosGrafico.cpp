#include "graphs/base/DialogosGrafico.h"

#include "core/text/Mensagem.h"
#include "core/util/Cores.h"
#include "core/util/Excecoes.h"
#include "graphs/base/ChecaDialogosGrafico.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/forms/CriaControle.h"
#include "ui/util/FormHelpers.h"

#include <QGroupBox>
#include <QKeyEvent>

TfvdConfigTamanhoGraf::TfvdConfigTamanhoGraf(QWidget* dono) : QDialog(dono) {
    setObjectName(QStringLiteral("fvdConfigTamanhoGraf"));
    setWindowTitle(QStringLiteral("Configuração"));
    // A pop-up without a caption bar, like the base forms.
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    setFixedSize(146, 70);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, CorTColor(15920872));
    setPalette(p);
    rbTamNormal = new TvdRadioButton(QStringLiteral("Tamanho Padrão"), this);
    rbTamNormal->setObjectName(QStringLiteral("rbTamNormal"));
    rbTamNormal->setGeometry(8, 6, 130, 17);
    rbTamNormal->setChecked(true);
    rbTamPequeno = new TvdRadioButton(QStringLiteral("Tamanho Pequeno"), this);
    rbTamPequeno->setObjectName(QStringLiteral("rbTamPequeno"));
    rbTamPequeno->setGeometry(8, 24, 130, 17);
    btAddGrafPeriodo = new TvdBitBtn(this);
    btAddGrafPeriodo->setObjectName(QStringLiteral("btAddGrafPeriodo"));
    btAddGrafPeriodo->setGeometry(96, 45, 22, 22);
    CarregaBitmapsBotao(btAddGrafPeriodo, QStringLiteral("CONFIRMAR"), QStringLiteral("CONFIRMAR_OVER"), QStringLiteral("CONFIRMAR_DOWN"));
    btFechar = new TvdBitBtn(this);
    btFechar->setObjectName(QStringLiteral("btFechar"));
    btFechar->setGeometry(120, 45, 22, 22);
    CarregaBitmapsBotao(btFechar, QStringLiteral("FECHAR3"), QStringLiteral("FECHAR_OVER3"), QStringLiteral("FECHAR_DOWN3"));
    connect(btAddGrafPeriodo, &QAbstractButton::clicked, this, [this] { done(1); });
    connect(btFechar, &QAbstractButton::clicked, this, [this] { done(2); });
}

void TfvdConfigTamanhoGraf::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        done(1);
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        done(2);
        return;
    }
    QDialog::keyPressEvent(e);
}

void TfvdConfigTamanhoGraf::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    rbTamNormal->isChecked() ? rbTamNormal->setFocus() : rbTamPequeno->setFocus();
}

TfvdGraficoConfPeriodo::TfvdGraficoConfPeriodo(QWidget* dono) : TfvdFormConfirmarCancelarBase2002(dono) {
    setObjectName(QStringLiteral("fvdGraficoConfPeriodo"));
    setWindowTitle(QStringLiteral("Período do Gráfico"));
    setAttribute(Qt::WA_DeleteOnClose, false);  // the caller reads the dates after OK
    resize(330, 150);
    gbPeriodo = new QGroupBox(QStringLiteral(" Mostrar os dados baseados no período: "), vdPanel1);
    gbPeriodo->setObjectName(QStringLiteral("gbPeriodo"));
    gbPeriodo->setGeometry(8, 6, 300, 72);
    dtInicial = CriaControle<TvdDate>(gbPeriodo, "dtInicial", 90);
    dtFinal = CriaControle<TvdDate>(gbPeriodo, "dtFinal", 90);
    stdtInicial = CriaRotulo(gbPeriodo, "stdtInicial", QStringLiteral("Data &Inicial"), dtInicial, 12, 20, 80, 100, true);
    stdtFinal = CriaRotulo(gbPeriodo, "stdtFinal", QStringLiteral("Data Fi&nal"), dtFinal, 12, 44, 80, 100, true);
    for (TvdStaticText* s : {stdtInicial, stdtFinal}) {
        s->SetvdRequiredField(true);
        s->setToolTip(QStringLiteral("Este campo é obrigatório"));
    }
}

void TfvdGraficoConfPeriodo::btConfirmarClick() {
    try {
        ValidaCamposObrigatorios();
    } catch (const EAbortSilencioso&) {
        return;
    }
    const TChecagemGrafico r = ChecaPeriodoGrafico(dtInicial->GetData(), dtFinal->GetData());
    if (!r.valido) {
        MensagemErro(r.mensagem, r.valores);
        (r.foco == TCampoGrafico::DataFinal ? dtFinal : dtInicial)->setFocus();
        return;
    }
    TfvdFormConfirmarCancelarBase2002::btConfirmarClick();
}

TfvdConfigLimitesGraf::TfvdConfigLimitesGraf(QWidget* dono) : TfvdFormConfirmarCancelarBase2002(dono) {
    setObjectName(QStringLiteral("fvdConfigLimitesGraf"));
    setWindowTitle(QStringLiteral("Configuração da Escala do Gráfico"));
    setAttribute(Qt::WA_DeleteOnClose, false);  // the caller reads the limits after OK
    resize(300, 130);
    moLimiteMinimo = CriaNumero(vdPanel1, "moLimiteMinimo", 0, 100);
    moLimiteMaximo = CriaNumero(vdPanel1, "moLimiteMaximo", 0, 100);
    for (TvdMoney* m : {moLimiteMinimo, moLimiteMaximo}) {
        m->SetvdPermitionToEmpty(false);
        m->setText(QStringLiteral("0"));
    }
    stLimiteMinimo = CriaRotulo(vdPanel1, "stLimiteMinimo", QStringLiteral("Limite mínimo"), moLimiteMinimo, 12, 14, 100, 120);
    stLimiteMaximo = CriaRotulo(vdPanel1, "stLimiteMaximo", QStringLiteral("Limite máximo"), moLimiteMaximo, 12, 40, 100, 120);
}

void TfvdConfigLimitesGraf::btConfirmarClick() {
    const TChecagemGrafico r = ChecaLimitesGrafico(moLimiteMinimo->GetValor(), moLimiteMaximo->GetValor(), ValorMetaEscala);
    if (!r.valido) {
        (r.foco == TCampoGrafico::LimiteMaximo ? moLimiteMaximo : moLimiteMinimo)->setFocus();
        MensagemErro(r.mensagem, r.valores);
        return;
    }
    TfvdFormConfirmarCancelarBase2002::btConfirmarClick();
}
