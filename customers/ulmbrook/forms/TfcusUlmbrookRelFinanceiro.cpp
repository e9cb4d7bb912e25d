/*
 * Offers three reports: expenses and income, which share one tab and one print method, and the
 * economic result of a year. The number of the selected tree item (1, 2 or 3) decides which
 * filters apply, which fields are checked and which print method runs. Each print method first
 * checks its input, then fills m_eventos with titles and flags, loads its data through m_consulta
 * and hands that query to the report. AntesDeImprimir connects m_eventos to the report, so those
 * values must be complete before ImprimeDataSet is called.
 */
#include "customers/ulmbrook/forms/TfcusUlmbrookRelFinanceiro.h"

#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "core/util/Numeros.h"
#include "customers/ulmbrook/UlmbrookFinanceiro.h"
#include "customers/ulmbrook/UlmbrookResultadoEconomico.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookFiltroFinanceiro.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/base/RelatorioBase.h"
#include "ui/controls/TGroupBox.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdRadioButton.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/TvdUpDown.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"
#include "ui/forms/TfvdFormBase2002.h"
#include "ui/forms/TfvdFormPercentual2002.h"
#include "ui/util/FormHelpers.h"

#include <QStackedWidget>
#include <QTreeWidget>

namespace {

// The items are set before the index, since the index needs an item to select. Each group thus
// starts on its first option.
TvdRadioGroup* grupoOpcoes(QWidget* pai, const char* nome, const QString& titulo, const QStringList& itens, int colunas, QRect r) {
    auto* g = new TvdRadioGroup(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->SetCaption(titulo);
    g->SetItems(itens);
    g->SetColumns(colunas);
    g->SetItemIndex(0);
    g->setGeometry(r);
    return g;
}

}  // namespace

TfcusUlmbrookRelFinanceiro::TfcusUlmbrookRelFinanceiro(QWidget* dono, TvdConnection* conexao) : TfvdRel2ListBase2002(dono, conexao) {
    setObjectName(QStringLiteral("fcusUlmbrookRelFinanceiro"));
    setWindowTitle(QStringLiteral("Relatórios financeiros"));
    resize(820, 520);
    setMinimumSize(760, 500);
    // Both queries work on the connection held by Base(), and the two search fields below are
    // given the same one.
    TvdConnection* c = &Base().Conexao();
    m_consulta = std::make_unique<TvdQuery>(c);
    m_auxiliar = std::make_unique<TvdQuery>(c);

    // ---- "Despesas" / "Receitas"
    TabSheet1 = new QWidget(vdPageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    vdPageControl1->addWidget(TabSheet1);
    auto* gbPeriodo = new TGroupBox(QStringLiteral(" Defina o período "), TabSheet1);
    gbPeriodo->setObjectName(QStringLiteral("gbPeriodo"));
    gbPeriodo->setGeometry(12, 8, 470, 84);
    dtInicial = CriaControle<TvdDate>(gbPeriodo, "dtInicial", 100);
    CriaRotulo(gbPeriodo, "stInicial", QStringLiteral("Data &Inicial"), dtInicial, 16, 22, 100, 130, true)->SetvdRequiredField(true);
    dtFinal = CriaControle<TvdDate>(gbPeriodo, "dtFinal", 100);
    CriaRotulo(gbPeriodo, "stFinal", QStringLiteral("Data Fi&nal"), dtFinal, 16, 50, 100, 130, true)->SetvdRequiredField(true);
    // The default period runs from 1 January of the current year to today.
    dtInicial->SetData(QDate(QDate::currentDate().year(), 1, 1));
    dtFinal->SetData(QDate::currentDate());

    auto* gbFiltro = new TGroupBox(QStringLiteral(" Se desejar, filtre pelas informações abaixo "), TabSheet1);
    gbFiltro->setObjectName(QStringLiteral("gbFiltro"));
    gbFiltro->setGeometry(12, 100, 470, 84);
    seEntidade = CriaControle<TvdSearch>(gbFiltro, "seEntidade", 300);
    stEntidade = CriaRotulo(gbFiltro, "stEntidade", QStringLiteral("Fornece&dor"), seEntidade, 16, 22, 110, 150);
    seEntidade->SetvdConnection(c);
    // The searches start out set for expenses, "S" and 'D'; TreeView1Change moves them to "E" and
    // 'R' for income.
    ConfiguraPesquisaEntidade(seEntidade, QStringLiteral("S"));
    seEntidade->SetvdFormName(QString());
    seConta = CriaControle<TvdSearch>(gbFiltro, "seConta", 300);
    CriaRotulo(gbFiltro, "stConta", QStringLiteral("Conta &Financeira"), seConta, 16, 50, 130, 150, true);
    ConfiguraPesquisaContaUlmbrook(seConta, QLatin1Char('D'));
    seConta->SetvdConnection(c);

    // The order of these options is tied to the origens table in ImprimeLancamentos: 0 gives "T",
    // 1 gives "I" and 2 gives "N". Change both together.
    rgRegistros = grupoOpcoes(TabSheet1, "rgRegistros", QStringLiteral(" Selecione os registros desejados "),
                              {QStringLiteral("&Todos"), QStringLiteral("Somente os registros importados pela Tri&alis"),
                               QStringLiteral("Somente os registros lançados no &Mirel")},
                              1, QRect(12, 192, 470, 92));

    // ---- "Resultado Econômico"
    tabResultado = new QWidget(vdPageControl1);
    tabResultado->setObjectName(QStringLiteral("tabResultado"));
    vdPageControl1->addWidget(tabResultado);
    edAno = CriaControle<TvdEdit>(tabResultado, "edAno", 60);
    edAno->setMaxLength(4);
    CriaRotulo(tabResultado, "stAno", QStringLiteral("&Ano"), edAno, 16, 12, 60, 80);
    udAno = new TvdUpDown(tabResultado);
    udAno->setObjectName(QStringLiteral("udAno"));
    udAno->Min = 0;
    udAno->Max = 9999;
    udAno->SetAssociate(edAno);
    const int ano = QDate::currentDate().year();
    edAno->setText(QString::number(ano));
    // Text and arrow position are both given the current year, so that the first click starts from
    // the year shown.
    udAno->SetPosition(ano);
    // The order matters: ImprimeResultadoEconomico turns the option's index plus one into the
    // period code.
    rgPeriodo = grupoOpcoes(tabResultado, "rgPeriodo", QStringLiteral(" Período que deseja visualizar "),
                            {QStringLiteral("Mensal"), QStringLiteral("Bimestral"), QStringLiteral("Trimestral"), QStringLiteral("Semestral")}, 4,
                            QRect(12, 44, 470, 48));
    rgTipoRelatorio = grupoOpcoes(tabResultado, "rgTipoRelatorio", QStringLiteral(" Tipo de Relatório "),
                                  {QStringLiteral("Analítico"), QStringLiteral("Sintético")}, 2, QRect(12, 100, 470, 48));
    gbConversao = new TGroupBox(QStringLiteral(" Conversão do Relatório "), tabResultado);
    gbConversao->setObjectName(QStringLiteral("gbConversao"));
    gbConversao->setGeometry(12, 156, 470, 100);
    const auto opcao = [this](const char* nome, const QString& texto, int y) {
        auto* b = new TvdRadioButton(texto, gbConversao);
        b->setObjectName(QString::fromLatin1(nome));
        b->setGeometry(16, y, 200, 21);
        return b;
    };
    rbNenhuma = opcao("rbNenhuma", QStringLiteral("Nenhuma"), 20);
    rbConverter = opcao("rbConverter", QStringLiteral("Converter à              kg"), 44);
    // Created after rbConverter and placed over it, so the field covers the run of spaces left in
    // that caption before "kg".
    edConversao = CriaControle<TvdEdit>(gbConversao, "edConversao", 50);
    edConversao->move(110, 44);
    edConversao->setText(QStringLiteral("100"));
    rbLeitoes = opcao("rbLeitoes", QStringLiteral("Leitões produzidos creche"), 68);
    rbNenhuma->setChecked(true);

    AdicionaBotaoGrupo(QStringLiteral("Econômico"), 0);
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { ExecutaNoControle([&] { TreeView1Change(); }); });
    AtualizaGrupo();
}

// Defined here because the unique pointers to TvdQuery need the complete type to delete it.
TfcusUlmbrookRelFinanceiro::~TfcusUlmbrookRelFinanceiro() = default;

void TfcusUlmbrookRelFinanceiro::CarregaRelatorios() {
    TreeView1->clear();
    QTreeWidgetItem* g = AdicionaItem(TraduzSemAtalho(QStringLiteral("Financeiro")), nullptr);
    // The last argument is the report number that TreeView1Change, ValidaCamposObrigatorios and
    // ExecutaRelatorio test. Items 1 and 2 name the same tab, so dates and filters typed for one
    // are still there for the other.
    AdicionaItem(QStringLiteral("Despesas"), g, QStringLiteral("TabSheet1"), 1);
    AdicionaItem(QStringLiteral("Receitas"), g, QStringLiteral("TabSheet1"), 2);
    AdicionaItem(QStringLiteral("Resultado Econômico"), g, QStringLiteral("tabResultado"), 3);
}

void TfcusUlmbrookRelFinanceiro::TreeView1Change() {
    const int id = ItemID();
    // Cleared before the early return, on every change of item: an account picked among the 'D'
    // ones does not belong in the 'R' search.
    seConta->Clear();
    if (id != 1 && id != 2) return;
    const bool despesa = id == 1;
    stEntidade->setText(Traduz(despesa ? QStringLiteral("Fornece&dor") : QStringLiteral("Com&prador")));
    ConfiguraPesquisaEntidade(seEntidade, despesa ? QStringLiteral("S") : QStringLiteral("E"));
    seEntidade->vdSearchFormCaption = Traduz(despesa ? QStringLiteral("Fornecedor") : QStringLiteral("Comprador"));
    ConfiguraPesquisaContaUlmbrook(seConta, despesa ? QLatin1Char('D') : QLatin1Char('R'));
}

// Only the two reports with a period have required fields, so any other item passes at once. The
// first invalid date gets the focus and the message, and the check ends there: with both dates
// empty, only the initial one is reported.
bool TfcusUlmbrookRelFinanceiro::ValidaCamposObrigatorios() {
    const int id = ItemID();
    if (id != 1 && id != 2) return true;
    for (auto [data, titulo] : {std::pair{dtInicial, "Data Inicial"}, std::pair{dtFinal, "Data Final"}}) {
        if (data->GetData().isValid()) continue;
        data->setFocus(Qt::OtherFocusReason);
        MensagemErro(Traduz(TfvdFormBase2002::MsgCampoObrigatorio, QStringLiteral("uvdConst_msg_eCampoObrigatorio")),
                     {QString::fromUtf8(titulo)});
        return false;
    }
    return true;
}

void TfcusUlmbrookRelFinanceiro::ExecutaRelatorio() {
    TfvdRel2ListBase2002::ExecutaRelatorio();
    // The base class's step runs first. A number other than 1, 2 or 3 prints nothing.
    switch (ItemID()) {
        case 1: ImprimeLancamentos(QLatin1Char('D')); break;
        case 2: ImprimeLancamentos(QLatin1Char('R')); break;
        case 3: ImprimeResultadoEconomico(); break;
        default: break;
    }
}

void TfcusUlmbrookRelFinanceiro::ImprimeLancamentos(QChar tipoConta) {
    const QDate inicio = dtInicial->GetData(), fim = dtFinal->GetData();
    // Equal dates pass, which allows a period of one day. The message is shown here and the
    // exception then ends the run before the query is opened.
    if (inicio.isValid() && fim.isValid() && inicio > fim) {
        MensagemErro(Traduz(QStringLiteral("A data inicial não pode ser maior do que a data final.")));
        throw EAbortSilencioso();
    }
    TCursorEspera espera;
    m_eventos.titulo = TreeView1->currentItem() ? TreeView1->currentItem()->text(0) : QString();
    m_eventos.entidade = Traduz(tipoConta == QLatin1Char('R') ? QStringLiteral("Comprador") : QStringLiteral("Fornecedor"));
    m_eventos.periodo = TRelatorioBase::MontaTextoPeriodo(inicio, fim);
    const QString conta = CodigoEscolhido(seConta, "cdConta");
    // An empty code means that no account was chosen, and the report's events learn this from the
    // flag.
    m_eventos.contaEscolhida = !conta.isEmpty();
    static const char* const origens[] = {"T", "I", "N"};
    const int i = rgRegistros->ItemIndex();
    // An index outside 0 to 2, such as -1 with nothing selected, falls back to "T", the same as
    // the first option.
    const QString origem = QString::fromLatin1(i >= 0 && i < 3 ? origens[i] : "T");
    // The sort keeps the rows of one account group together, then those of one account, then of
    // one product, with dates ascending inside the product.
    AbreLancamentosFinanceiros(*m_consulta, QString(tipoConta), conta, QStringLiteral("G.cdGrupoConta, C.cdConta, F.nmProduto, F.dtLancamento"),
                               inicio, fim, origem, CodigoEscolhido(seEntidade, "cdEntidade"));
    Base().ImprimeDataSet(ConjuntoDaConsulta(*m_consulta), QStringLiteral("cusUlmbrookDespesasReceitas.rtm"),
                          [this](TRelatorio& r) { AntesDeImprimir(r); });
}

QString TfcusUlmbrookRelFinanceiro::LinhaFiltro() const {
    TFiltroResultadoUlmbrook f;
    f.ano = edAno->text().trimmed();
    f.periodo = rgPeriodo->ItemIndex();
    f.tipo = rgTipoRelatorio->ItemIndex();
    // These codes follow the same two buttons, tested in the same order, as the unit chosen in
    // ImprimeResultadoEconomico. A new conversion has to be added in both places, or the filter
    // line would describe another unit than the one calculated.
    f.conversao = rbConverter->isChecked() ? 1 : rbLeitoes->isChecked() ? 2 : 0;
    f.textoConversao = edConversao->text().trimmed();
    return LinhaFiltroResultadoUlmbrook(f);
}

void TfcusUlmbrookRelFinanceiro::ImprimeResultadoEconomico() {
    bool ok = false;
    const int ano = edAno->text().trimmed().toInt(&ok);
    // Empty text or letters leave ok false; 0 and 10000 convert but fall outside the range. All of
    // these stop here, before any date is built from the year.
    if (!ok || ano < 1 || ano > 9999)
        throw EvdErro(Traduz(QStringLiteral("\"%1\" não é um ano válido.")).arg(edAno->text().trimmed()));
    // the number of the conversion text, read whatever the option (a text that is no number fails here)
    const double fator = ConverteFloat(edConversao->text());
    const TUnidadeResultadoUlmbrook unidade = rbConverter->isChecked() ? TUnidadeResultadoUlmbrook::PesoVendas
                                              : rbLeitoes->isChecked() ? TUnidadeResultadoUlmbrook::LeitoesCreche
                                                                       : TUnidadeResultadoUlmbrook::Valor;
    // m_eventos is shared with ImprimeLancamentos, so the fields this report does not use are
    // emptied; otherwise the period or entity of an earlier expenses report would remain.
    m_eventos.titulo = TreeView1->currentItem() ? TreeView1->currentItem()->text(0) : QString();
    m_eventos.periodo.clear();
    m_eventos.entidade.clear();
    m_eventos.contaEscolhida = false;
    m_eventos.convertido = unidade != TUnidadeResultadoUlmbrook::Valor;
    m_eventos.filtro = LinhaFiltro();
    // The index is held to 0 to 3 and raised by one: "Mensal" gives "1", "Semestral" gives "4",
    // and -1 is taken as 0 and gives "1". The same text selects the report model below.
    const QString periodo = QString::number(qBound(0, rgPeriodo->ItemIndex(), 3) + 1);
    {
        // The inner block ends the life of the wait window once the calculation is over, before
        // the report is opened.
        TJanelaAguarde aguarde(this, TraduzSemAtalho(QStringLiteral("Resultado Econômico")), 12);
        TProgressoDados progresso;
        int passo = 0, total = 12;
        // Replaces the starting total of 12 with the real one and sets the counter. After
        // inicia(20, 0), two calls of avanca show 1 and then 2 of 20.
        progresso.inicia = [&](int maximo, int posicao) {
            total = maximo;
            aguarde.Posicao(passo = posicao, total);
        };
        progresso.avanca = [&] {
            aguarde.Posicao(++passo, total);
            // The answer is always true, so this window never asks the calculation to stop.
            return true;
        };
        TResultadoEconomicoUlmbrook resultado(progresso);
        // The dates cover the whole calendar year whatever the period option, which travels
        // separately as periodo. Option 1 of the report type, "Sintético", is passed as true.
        resultado.GeraResultadoEconomico(*m_consulta, *m_auxiliar, periodo, QDate(ano, 1, 1), QDate(ano, 12, 31), unidade,
                                         rgTipoRelatorio->ItemIndex() == 1, fator);
    }
    Base().ImprimeDataSet(ConjuntoDaConsulta(*m_consulta), ModeloResultadoEconomicoUlmbrook(periodo),
                          [this](TRelatorio& r) { AntesDeImprimir(r); });
}

// Called through the lambdas of both print methods, so the two kinds of report get their events in
// the same way.
void TfcusUlmbrookRelFinanceiro::AntesDeImprimir(TRelatorio& r) { LigaEventosRelFinanceiroUlmbrook(r, m_eventos); }
