/*
 * Asks for period, account, entity and order, then prints the matching entries of one account
 * type. The opener sets the type before the form is shown, and showEvent turns it into lookups and
 * captions. ExecutaRelatorio reads the fields, opens m_consulta and hands its rows to the report
 * base with AntesDeImprimir as the callback. m_eventos is the shared state: both methods fill it
 * before it is tied to the report's events.
 */
#include "customers/ulmbrook/forms/TfcusUlmbrookFiltroRelFinanceiro.h"

#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/text/Traduz.h"
#include "customers/ulmbrook/UlmbrookFinanceiro.h"
#include "customers/ulmbrook/forms/TfcusUlmbrookFiltroFinanceiro.h"
#include "reportengine/ConjuntoDados.h"
#include "reportengine/base/RelatorioBase.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdRadioGroup.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/vdComum.h"
#include "ui/forms/CriaControle.h"
#include "ui/util/FormHelpers.h"

namespace {
constexpr int kLargura = 480;
}

TfcusUlmbrookFiltroRelFinanceiro::TfcusUlmbrookFiltroRelFinanceiro(QWidget* dono, TvdConnection* conexao)
    : TfvdFormFiltroRelBase2002(dono, conexao) {
    setObjectName(QStringLiteral("fcusUlmbrookFiltroRelFinanceiro"));
    setWindowTitle(QStringLiteral("Listagem de Despesas "));
    stOperacaoTela->setText(windowTitle());
    // The report has a query of its own, so opening it does not disturb the query behind the
    // entries' list.
    m_consulta = std::make_unique<TvdQuery>(&Base().Conexao());
    QWidget* painel = vdPanel1 ? vdPanel1 : this;
    dtInicial = CriaControle<TvdDate>(painel, "dtInicial", 100);
    CriaRotulo(painel, "stData", QStringLiteral("&Data"), dtInicial, 16, 42, 120, 140);
    dtFinal = CriaControle<TvdDate>(painel, "dtFinal", 100);
    dtFinal->move(270, 42);
    auto* a = new TvdLabel(QStringLiteral("a"), painel);
    a->setObjectName(QStringLiteral("lbA"));
    a->setGeometry(250, 44, 16, 17);

    seConta = CriaControle<TvdSearch>(painel, "seConta", 320);
    CriaRotulo(painel, "stConta", QStringLiteral("&Conta Financeira"), seConta, 16, 72, 120, 140, true);
    seConta->SetvdConnection(&Base().Conexao());
    ConfiguraPesquisaContaUlmbrook(seConta, m_tipo);
    seEntidade = CriaControle<TvdSearch>(painel, "seEntidade", 320);
    stEntidade = CriaRotulo(painel, "stEntidade", QStringLiteral("&Fornecedor"), seEntidade, 16, 102, 120, 140);
    seEntidade->SetvdConnection(&Base().Conexao());
    ConfiguraPesquisaEntidade(seEntidade, QStringLiteral("S"));
    seEntidade->SetvdFormName(QString());

    rgOrdenar = new TvdRadioGroup(painel);
    rgOrdenar->setObjectName(QStringLiteral("rgOrdenar"));
    rgOrdenar->SetCaption(QStringLiteral(" Ordenar relatório por "));
    rgOrdenar->SetItems({QStringLiteral("Data"), QStringLiteral("Conta Financeira")});
    rgOrdenar->SetColumns(2);
    rgOrdenar->SetItemIndex(0);
    // A margin of 12 stays on both sides: 480 - 24 gives a width of 456.
    rgOrdenar->setGeometry(12, 136, kLargura - 24, 48);

    resize(kLargura, 250);
    if (auto* faixa = findChild<QWidget*>(QStringLiteral("shpCinzaEscurro"))) faixa->resize(kLargura, 30);
    // The buttons are placed from the right edge: a width of 480 puts them at 190, 285 and 380, 95
    // apart. A new kLargura moves them along.
    btVisualizar->move(kLargura - 290, 210);
    btImprimir->move(kLargura - 195, 210);
    btCancelar->move(kLargura - 100, 210);
}

// Defined here, where TvdQuery is a complete type: the header only declares it, and the unique_ptr
// needs the full type to delete the query.
TfcusUlmbrookFiltroRelFinanceiro::~TfcusUlmbrookFiltroRelFinanceiro() = default;

// Only stores the type. The lookups and captions follow at the next showEvent, so it has to be
// called before the form is shown.
void TfcusUlmbrookFiltroRelFinanceiro::SetTipoConta(QChar tipo) { m_tipo = tipo == QLatin1Char('R') ? tipo : QLatin1Char('D'); }

void TfcusUlmbrookFiltroRelFinanceiro::showEvent(QShowEvent* e) {
    TfvdFormFiltroRelBase2002::showEvent(e);
    const bool receitas = m_tipo == QLatin1Char('R');
    // The constructor configured both lookups for 'D', so they are set again here for the type
    // chosen since then.
    ConfiguraPesquisaContaUlmbrook(seConta, m_tipo);
    ConfiguraPesquisaEntidade(seEntidade, receitas ? QStringLiteral("E") : QStringLiteral("S"));
    seEntidade->SetvdFormName(QString());
    seEntidade->vdSearchFormCaption = Traduz(receitas ? QStringLiteral("Comprador") : QStringLiteral("Fornecedor"));
    stEntidade->setText(Traduz(receitas ? QStringLiteral("&Comprador") : QStringLiteral("&Fornecedor")));
    setWindowTitle(Traduz(receitas ? QStringLiteral("Listagem de Receitas ") : QStringLiteral("Listagem de Despesas ")));
    stOperacaoTela->setText(windowTitle());
}

void TfcusUlmbrookFiltroRelFinanceiro::ExecutaRelatorio() {
    TfvdFormFiltroRelBase2002::ExecutaRelatorio();
    TCursorEspera espera;
    const int i = rgOrdenar->ItemIndex();
    // The prefixes F and C must match the aliases of the query AbreLancamentosFinanceiros opens.
    // Index 0 sorts by date and then account name, index 1 the other way round; with nothing
    // selected (-1) the order is empty.
    const QString ordem = i == 0 ? QStringLiteral("F.dtLancamento, C.nmConta") : i == 1 ? QStringLiteral("C.nmConta, F.dtLancamento") : QString();
    const QString conta = CodigoEscolhido(seConta, "cdConta");
    // Set before printing starts, because the callback does not fill this field.
    m_eventos.contaEscolhida = !conta.isEmpty();
    AbreLancamentosFinanceiros(*m_consulta, QString(m_tipo), conta, ordem, dtInicial->GetData(), dtFinal->GetData(), QStringLiteral("T"),
                               CodigoEscolhido(seEntidade, "cdEntidade"));
    Base().ImprimeDataSet(ConjuntoDaConsulta(*m_consulta), QStringLiteral("cusUlmbrookContaFinanceira.rtm"),
                          [this](TRelatorio& r) { AntesDeImprimir(r); });
}

// Fills the rest of m_eventos before the events are tied to the report. It reads the dates from
// the fields again, so the printed period is the one the query was opened with as long as the
// fields have not changed in between.
void TfcusUlmbrookFiltroRelFinanceiro::AntesDeImprimir(TRelatorio& r) {
    m_eventos.tipoConta = m_tipo;
    m_eventos.titulo = Traduz(m_tipo == QLatin1Char('R') ? QStringLiteral("Receitas") : QStringLiteral("Despesas"));
    m_eventos.periodo = TRelatorioBase::MontaTextoPeriodo(dtInicial->GetData(), dtFinal->GetData());
    m_eventos.entidade = Traduz(m_tipo == QLatin1Char('R') ? QStringLiteral("Comprador") : QStringLiteral("Fornecedor"));
    LigaEventosFiltroRelFinanceiroUlmbrook(r, m_eventos);
}
