/*
 * Gathers the filters of a payables or receivables listing and prints it. DefineOperacao has to
 * run first, since the kind it stores reaches the query, the titles and the entity label. On
 * printing, Parametros turns the controls into query parameters, ConsultaRelMovFinanceira returns
 * the rows, and AntesDeImprimir fills m_eventos and ties it to the template. Subclasses change the
 * result through the virtual Parametros, Modelo, Suino and PrecoDigitado; the swine dialog uses
 * them to add a price per kg, and it also refuses to print with no situation ticked.
 */
#include "finance/TfmrFiltroRelMovFinanceira.h"

#include "core/db/vdConnection.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"
#include "finance/FiltroMovFinanceira.h"
#include "reportengine/base/RelatorioBase.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdCheckBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdMoney.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"
#include "ui/reports/ItensNota.h"
#include "ui/util/FormHelpers.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

namespace {
// Window width from which the boxes, the header band and the buttons are placed: the cancel button
// starts at 470 - 100 = 370.
constexpr int kLargura = 470;
}

TfvdFiltroRelMovFinanceira::TfvdFiltroRelMovFinanceira(QWidget* dono, TvdConnection* conexao)
    : TfvdFormFiltroRelBase2002(dono, conexao) {
    setObjectName(QStringLiteral("fvdFiltroRelMovFinanceira"));
    setWindowTitle(QStringLiteral("Listagem de "));
    stOperacaoTela->setText(windowTitle());
    // Controls go on the base's panel when there is one, otherwise directly on the form.
    QWidget* painel = vdPanel1 ? vdPanel1 : this;
    dtInicial = CriaControle<TvdDate>(painel, "dtInicial", 100);
    CriaRotulo(painel, "stData", QStringLiteral("&Data"), dtInicial, 16, 42, 110, 130);
    dtFinal = CriaControle<TvdDate>(painel, "dtFinal", 100);
    dtFinal->move(260, 42);
    auto* a = new TvdLabel(QStringLiteral("a"), painel);
    a->setObjectName(QStringLiteral("lbA"));
    a->setGeometry(240, 44, 16, 17);
    // The period starts as the last 30 days up to today: opened on 31 March, it begins on 1 March.
    dtInicial->SetData(QDate::currentDate().addDays(-30));
    dtFinal->SetData(QDate::currentDate());

    seNomeConta = CriaControle<TvdSearch>(painel, "seNomeConta", 320);
    stConta = CriaRotulo(painel, "stConta", QStringLiteral("Conta Fi&nanceira"), seNomeConta, 16, 72, 110, 130);
    seNomeConta->Config.vdTableName = QStringLiteral("evdConta");
    seNomeConta->Config.vdPrimaryKeyName = QStringLiteral("cdConta");
    // An account is found by number or by name, while the box shows its name and the query uses
    // its cdConta.
    seNomeConta->Config.vdSearchFields = {QStringLiteral("nuConta"), QStringLiteral("nmConta")};
    seNomeConta->Config.vdTextFields = {QStringLiteral("nmConta")};
    seNomeConta->Config.vdOrderFields = {QStringLiteral("nmConta")};
    seNomeConta->SetvdFormName(QString());
    // textChanged also fires when code changes the text, so clearing the account by any route
    // updates the notes' box.
    connect(seNomeConta, &QLineEdit::textChanged, this, [this] { seNomeContavdAfterLookup(); });

    seEntidade = CriaControle<TvdSearch>(painel, "seEntidade", 320);
    stEntidade = CriaRotulo(painel, "stEntidade", QStringLiteral("Entidade"), seEntidade, 16, 102, 110, 130);
    // The kind is not known yet; DefineOperacao configures this search again once it is.
    ConfiguraPesquisaEntidade(seEntidade, QString());
    seEntidade->SetvdFormName(QString());

    cbIncluirNota = new TvdCheckBox(QStringLiteral("Incluir as notas vinculadas a essa despesa"), painel);
    cbIncluirNota->setObjectName(QStringLiteral("cbIncluirNota"));
    cbIncluirNota->setGeometry(130, 128, 320, 21);
    cbIncluirNota->setEnabled(false);

    rgOrdenar = new TvdRadioGroup(painel);
    rgOrdenar->setObjectName(QStringLiteral("rgOrdenar"));
    rgOrdenar->SetCaption(QStringLiteral(" Ordenar listagem por "));
    rgOrdenar->SetItems({QStringLiteral("Data"), QStringLiteral("Entidade"), QStringLiteral("Origem")});
    rgOrdenar->SetColumns(3);
    rgOrdenar->SetItemIndex(0);
    rgOrdenar->setGeometry(12, 156, kLargura - 24, 48);

    gbExibir = new TGroupBox(QStringLiteral(" Mostrar as movimentações de "), painel);
    gbExibir->setObjectName(QStringLiteral("gbExibir"));
    gbExibir->setGeometry(12, 210, kLargura - 24, 96);
    auto caixa = [this](const char* nome, const QString& caption, int y) {
        auto* c = new TvdCheckBox(caption, gbExibir);
        c->setObjectName(QString::fromLatin1(nome));
        c->setGeometry(12, y, 300, 21);
        return c;
    };
    ckContasAbertasAtrasadas = caixa("ckContasAbertasAtrasadas", QStringLiteral("Contas em aberto atrasadas"), 20);
    ckContasAbertasNaoAtrasadas = caixa("ckContasAbertasNaoAtrasadas", QStringLiteral("Contas em aberto não atrasadas"), 44);
    ckContasQuitadas = caixa("ckContasQuitadas", QStringLiteral("Contas quitadas"), 68);

    resize(kLargura, 370);
    findChild<QWidget*>(QStringLiteral("shpCinzaEscurro"))->resize(kLargura, 30);
    btVisualizar->move(kLargura - 290, 330);
    btImprimir->move(kLargura - 195, 330);
    btCancelar->move(kLargura - 100, 330);
    // Each clicked area of the report comes here; abreItensNota ignores the ones that are not note
    // links.
    AoClicarArea = [this](const TAreaClicavel& a) { ExecutaNoControle([&] { abreItensNota(a); }); };
}

void TfvdFiltroRelMovFinanceira::DefineOperacao(const QString& tipo) {
    // The check comes before the assignment, so a refused kind leaves m_tipo and the captions as
    // they were.
    ExigeOperacaoFiltro(tipo);
    m_tipo = tipo;
    const bool despesa = tipo == QLatin1String("S");
    seNomeConta->SetvdConnection(&Base().Conexao());
    seNomeConta->Config.vdSQL = SQLContasFiltro(tipo);
    seNomeConta->vdSearchFormCaption = Traduz(despesa ? QStringLiteral("Despesas") : QStringLiteral("Receitas"));
    seNomeConta->Config.vdGridFields = {QStringLiteral("nuConta;Código;50"),
                                        despesa ? QStringLiteral("nmConta;Nome da Despesa;200") : QStringLiteral("nmConta;Nome da Receita;200")};
    seEntidade->SetvdConnection(&Base().Conexao());
    ConfiguraPesquisaEntidade(seEntidade, tipo);
    seEntidade->vdSearchFormCaption = Traduz(despesa ? QStringLiteral("Fornecedor") : QStringLiteral("Cliente"));
    stEntidade->setText(despesa ? QStringLiteral("&Fornecedor") : QStringLiteral("&Cliente"));
    stConta->setText(despesa ? QStringLiteral("&Tipo de despesa") : QStringLiteral("&Tipo de receita"));
    cbIncluirNota->SetCaption(despesa ? QStringLiteral("Incluir as notas vinculadas a essa despesa")
                                      : QStringLiteral("Incluir as notas vinculadas a essa receita"));
    setWindowTitle(QStringLiteral("Listagem de ") + Traduz(despesa ? QStringLiteral("Despesas") : QStringLiteral("Receitas")));
    stOperacaoTela->setText(windowTitle());
}

void TfvdFiltroRelMovFinanceira::showEvent(QShowEvent* e) {
    TfvdFormFiltroRelBase2002::showEvent(e);
    // The notes' box widens the window when its caption does not fit.
    const int precisa = cbIncluirNota->x() + QFontMetrics(font()).horizontalAdvance(cbIncluirNota->Caption()) + 30;
    // A caption 350 pixels wide needs 130 + 350 + 30 = 510, so a 470 pixel window grows to 510.
    // The window is not narrowed here when the caption is short.
    if (precisa > width()) resize(precisa, height());
}

void TfvdFiltroRelMovFinanceira::seNomeContavdAfterLookup() {
    cbIncluirNota->setEnabled(!seNomeConta->text().trimmed().isEmpty());
    // Unticked as well as disabled, so that a tick left from an earlier account does not come back
    // when another one is typed.
    if (!cbIncluirNota->isEnabled()) cbIncluirNota->SetChecked(false);
}

TParametrosRelMovFinanceira TfvdFiltroRelMovFinanceira::Parametros() const {
    TParametrosRelMovFinanceira p;
    p.conta = CodigoEscolhido(seNomeConta, "cdConta");
    // No option chosen (-1) becomes 0, the order by date.
    p.ordem = qMax(0, rgOrdenar->ItemIndex());
    // The notes count only while an account is filled in, because the box is enabled just then.
    p.incluiNota = cbIncluirNota->isEnabled() && cbIncluirNota->Checked();
    p.abertasAtrasadas = ckContasAbertasAtrasadas->Checked();
    p.abertasNaoAtrasadas = ckContasAbertasNaoAtrasadas->Checked();
    p.quitadas = ckContasQuitadas->Checked();
    p.tipo = m_tipo;
    p.entidade = CodigoEscolhido(seEntidade, "cdEntidade");
    p.inicio = dtInicial->GetData();
    p.fim = dtFinal->GetData();
    return p;
}

// Runs as the callback of ImprimeDataSet, so the labels describe the controls at print time. The
// query was opened just before from the same controls.
void TfvdFiltroRelMovFinanceira::AntesDeImprimir(TRelatorio& r) {
    m_eventos.tela = false;
    m_eventos.tipo = m_tipo;
    m_eventos.titulo = TituloContasRelatorio(m_tipo);
    m_eventos.periodo = TRelatorioBase::MontaTextoPeriodo(dtInicial->GetData(), dtFinal->GetData());
    // Tests for E where DefineOperacao tests for S; the two agree because ExigeOperacaoFiltro lets
    // no other kind through.
    m_eventos.entidade = Traduz(m_tipo == QLatin1String("E") ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"));
    m_eventos.suino = Suino();
    m_eventos.precoDigitado = PrecoDigitado();
    LigaEventosRelMovFinanceira(r, m_eventos);
}

void TfvdFiltroRelMovFinanceira::ExecutaRelatorio() {
    // The base's own checks come first; if they raise, no query is opened.
    TfvdFormFiltroRelBase2002::ExecutaRelatorio();
    TCursorEspera espera;
    // Each run gets new marks, so nothing noted during one listing is carried into the next.
    m_eventos.marcas = std::make_shared<TMarcasRelMovFinanceira>();
    // Parametros is virtual: on the swine dialog the price per kg comes along here.
    const auto dados = ConsultaRelMovFinanceira(Base().Conexao(), Parametros());
    Base().ImprimeDataSet(dados, Modelo(), [this](TRelatorio& r) { AntesDeImprimir(r); });
}

void TfvdFiltroRelMovFinanceira::abreItensNota(const TAreaClicavel& area) {
    if (area.acao.compare(kAcaoNotaRelatorio, Qt::CaseInsensitive) != 0) return;
    int nota = 0;
    // The key is compared without regard to case, and the last match wins. A missing or
    // non-numeric code leaves nota at 0, and then nothing opens.
    for (auto it = area.valores.begin(); it != area.valores.end(); ++it)
        if (it.key().compare(QLatin1String("cdNota"), Qt::CaseInsensitive) == 0) nota = it.value().toInt();
    if (nota > 0) VisualizaItensNota(Base().Conexao(), mrSQLFirebird, nota, this);
}

// ---- swine -----------------------------------------------------------------------------------------

TfmrFiltroRelMovFinanceira::TfmrFiltroRelMovFinanceira(QWidget* dono, TvdConnection* conexao)
    : TfvdFiltroRelMovFinanceira(dono, conexao) {
    setObjectName(QStringLiteral("fmrFiltroRelMovFinanceira"));
    // The base keeps no member for this label, so it is found by its object name; renaming it
    // there would leave the plain "a" in place.
    if (auto* a = findChild<TvdLabel*>(QStringLiteral("lbA"))) a->setText(QStringLiteral("→"));
    // All three situations start ticked, so the dialog can print at once without tripping the
    // check in ExecutaRelatorio.
    for (TvdCheckBox* c : {ckContasAbertasAtrasadas, ckContasAbertasNaoAtrasadas, ckContasQuitadas}) c->SetChecked(true);
    QWidget* painel = vdPanel1 ? vdPanel1 : this;
    moPrecoQuiloSuino = CriaNumero(painel, "moPrecoQuiloSuino", 2, 90);
    stPrecoQuiloSuino = CriaRotulo(painel, "stPrecoQuiloSuino", QStringLiteral("Preço do kg do suíno"), moPrecoQuiloSuino, 16, 306,
                                   130, 150);
    btLimparPrecoSuino = new TvdBitBtn(painel);
    btLimparPrecoSuino->setObjectName(QStringLiteral("btLimparPrecoSuino"));
    btLimparPrecoSuino->setGeometry(246, 306, 21, 21);
    CarregaBitmapsLimpar(btLimparPrecoSuino);
    btLimparPrecoSuino->OnClick = [this] { btLimparPrecoSuinoClick(); };
    // The price row starts at y 306, where the situations' box ends (210 + 96). The window
    // therefore grows from 370 to 400 and the buttons drop from 330 to 362, keeping their x.
    resize(width(), 400);
    for (TvdBitBtn* b : {btVisualizar, btImprimir, btCancelar}) b->move(b->x(), 362);
}

void TfmrFiltroRelMovFinanceira::btLimparPrecoSuinoClick() { moPrecoQuiloSuino->clear(); }

// The template gets the price as typed, while Parametros hands the query its numeric value.
QString TfmrFiltroRelMovFinanceira::PrecoDigitado() const { return moPrecoQuiloSuino->text().trimmed(); }

TParametrosRelMovFinanceira TfmrFiltroRelMovFinanceira::Parametros() const {
    TParametrosRelMovFinanceira p = TfvdFiltroRelMovFinanceira::Parametros();
    // An empty field means a price of 0 and does not ask the control for a value.
    p.precoKg = moPrecoQuiloSuino->text().trimmed().isEmpty() ? 0 : moPrecoQuiloSuino->GetValor();
    return p;
}

void TfmrFiltroRelMovFinanceira::ExecutaRelatorio() {
    if (!ckContasAbertasAtrasadas->Checked() && !ckContasAbertasNaoAtrasadas->Checked() && !ckContasQuitadas->Checked()) {
        MensagemErro(Traduz(MsgContaFinanceiraRelatorio));
        gbExibir->setFocus(Qt::OtherFocusReason);
        // The message is already on screen; the exception ends the print before the base's checks
        // and the query.
        throw EAbortSilencioso();
    }
    TfvdFiltroRelMovFinanceira::ExecutaRelatorio();
}
