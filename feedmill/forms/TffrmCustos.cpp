/*
 * Lets the user choose how ration cost is calculated and keeps that choice in m_metodo and
 * m_extras, which the two click handlers refresh from the controls. Loading copies the settings in
 * memory into the controls and then runs both handlers; saving validates, writes to the database
 * and only then updates the settings in memory. The month count has no member of its own: it is
 * read from the field's text when needed.
 */
#include "feedmill/forms/TffrmCustos.h"

#include "core/app/vdAplicacao.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "feedmill/TelaFabricaRacao.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/forms/CriaControle.h"

#include <QGroupBox>
#include <QLabel>

TffrmCustos::TffrmCustos(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmCustos"));
    gbCusto = new QGroupBox(Traduz(QStringLiteral(" Como você deseja calcular o custo? ")), this);
    gbCusto->setObjectName(QStringLiteral("gbCusto"));
    rgCusto = new TvdRadioGroup(gbCusto);
    rgCusto->setObjectName(QStringLiteral("rgCusto"));
    rgCusto->SetColumns(2);
    rgCusto->SetItems({Traduz(QStringLiteral("Média ponderada")), Traduz(QStringLiteral("Última compra"))});
    rgCusto->SetItemIndex(0);
    rgCusto->setGeometry(10, 18, 420, 40);
    rgCusto->OnClick = [this] { rgCustoClick(); };
    cbCustosExtras = new TvdCheckBox(Traduz(QStringLiteral("Incluir os custos extra ingrediente no cálculo de custo de ração produzida.")), gbCusto);
    cbCustosExtras->setObjectName(QStringLiteral("cbCustosExtras"));
    cbCustosExtras->setGeometry(10, 64, 480, 20);
    cbCustosExtras->OnClick = [this] { cbCustosExtrasClick(); };
    moXMeses = CriaNumero(gbCusto, "moXMeses", 0, 80, 3);
    moXMeses->SetvdSufix(Traduz(QStringLiteral("meses")));
    moXMeses->setText(QStringLiteral("0"));
    stXMeses = CriaRotulo(gbCusto, "stXMeses", QStringLiteral("Qtde. meses"), moXMeses, 28, 92, 80, 110);
    stXMeses->SetvdRequiredField(true);
    lbCustosExtras = new QLabel(Traduz(QStringLiteral("(Para diluição dos custos extras ingredientes)")), gbCusto);
    lbCustosExtras->setObjectName(QStringLiteral("lbCustosExtras"));
    lbCustosExtras->setGeometry(200, 92, 280, 21);
    lbCustosExtras->hide();
    resize(500, AlturaSemExtras);
    // Brings the month field, the frame height and the group box in line with the unticked box
    // before the frame is first shown.
    cbCustosExtrasClick();
}

QString TffrmCustos::Meses() const { return moXMeses->text().trimmed(); }

void TffrmCustos::CarregaMetodoCusto(bool) {
    const TConfiguracaoFabrica& c = ConfiguracaoFabrica;
    // Only "U" selects last purchase; an empty or different stored value falls back to weighted
    // average.
    rgCusto->SetItemIndex(c.MetodoCusto.trimmed() == QLatin1String("U") ? 1 : 0);
    cbCustosExtras->SetChecked(c.UsaCustosExtras);
    m_extras = c.UsaCustosExtras;
    m_metodo = c.MetodoCusto.trimmed() == QLatin1String("U") ? QStringLiteral("U") : QStringLiteral("P");
    // The handlers are called directly, and rgCustoClick is what loads the month count into its
    // field.
    rgCustoClick();
    cbCustosExtrasClick();
}

void TffrmCustos::rgCustoClick() {
    m_metodo = rgCusto->ItemIndex() == 1 ? QStringLiteral("U") : QStringLiteral("P");
    // The count comes from the settings in memory on each click, so a number typed but not saved
    // is replaced here; an empty setting shows as "0".
    const QString meses = ConfiguracaoFabrica.MesesCustosExtras.trimmed();
    moXMeses->setText(meses.isEmpty() ? QStringLiteral("0") : meses);
    resize(width(), m_metodo == QLatin1String("U") ? AlturaComExtras : AlturaSemExtras);
    // Runs after the resize above, so the final height follows the extra-costs box: 132 when
    // ticked, 104 when not.
    cbCustosExtrasClick();
    if (moXMeses->isVisible() && moXMeses->isEnabled()) moXMeses->setFocus(Qt::OtherFocusReason);
}

void TffrmCustos::cbCustosExtrasClick() {
    m_extras = cbCustosExtras->Checked();
    stXMeses->setVisible(m_extras);
    moXMeses->setVisible(m_extras);
    resize(width(), m_extras ? AlturaComExtras : AlturaSemExtras);
    // The group box leaves 5 pixels free at the bottom, so a frame 132 high holds a box of 127.
    gbCusto->setGeometry(0, 0, width(), height() - 5);
}

void TffrmCustos::ValidaCampos() {
    // isHidden reports the field's own state, not that of its parents, so the check also works
    // while the page around it is not showing. With the extra costs off the field is hidden and 0
    // months is accepted.
    if (moXMeses->isHidden() || moXMeses->GetValorInteiro() != 0) return;
    MensagemErro(MensagemCampoPreenchido(stXMeses->text().remove(QLatin1Char('&'))));
    if (moXMeses->isVisible() && moXMeses->isEnabled()) moXMeses->setFocus(Qt::OtherFocusReason);
    throw EAbortSilencioso();
}

void TffrmCustos::GravaMetodoCusto() {
    ValidaCampos();
    TvdConnection* conexao = vdAplicacao.GetADOConnection();
    if (!conexao) throw EvdErro(QStringLiteral("Sem conexão com o banco de dados."));
    // Works on a copy: if the write throws, the settings in memory still hold the old values.
    TConfiguracaoFabrica nova = ConfiguracaoFabrica;
    nova.MetodoCusto = m_metodo;
    nova.UsaCustosExtras = m_extras;
    nova.MesesCustosExtras = Meses().isEmpty() ? QStringLiteral("0") : Meses();
    // one month count serves both calculations
    nova.MesesCusto = nova.MesesCustosExtras;
    GravaCustosFabrica(*conexao, vdAplicacao.GetEmpresa(), nova);
    ConfiguracaoFabrica.MesesCustosExtras = nova.MesesCustosExtras;
    ConfiguracaoFabrica.MesesCusto = nova.MesesCusto;
    ConfiguracaoFabrica.MetodoCusto = nova.MetodoCusto;
    ConfiguracaoFabrica.UsaCustosExtras = nova.UsaCustosExtras;
}
