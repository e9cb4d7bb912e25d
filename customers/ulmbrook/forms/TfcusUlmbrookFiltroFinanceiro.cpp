/*
 * Lets the user pick the account and the entity that narrow the cooperative's entry list, beside
 * the filter fields the base handles. The account type steers the form: SetTipoConta sets the
 * account query, the entity lookup and the captions from it. CarregaFiltro moves the codes of the
 * saved row into the lookups, and GravaFiltroComplementar writes the chosen codes back. The
 * account lookup's setup is a free function because the report filter uses it too.
 */
#include "customers/ulmbrook/forms/TfcusUlmbrookFiltroFinanceiro.h"

#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "customers/ulmbrook/UlmbrookFinanceiro.h"
#include "ui/controls/TvdPanel.h"
#include "ui/controls/TvdSearch.h"
#include "ui/controls/TvdStaticText.h"
#include "ui/forms/CriaControle.h"
#include "ui/util/FormHelpers.h"

#include <QGroupBox>

namespace {
// Top of the account row. The entity row sits 28 below it and the form ends 120 below it, so a
// further row needs a greater height in the constructor.
constexpr int kTopo = TfvdFormConfirmarCancelarBase2002::AlturaFaixa + 142;
}

void ConfiguraPesquisaContaUlmbrook(TvdSearch* s, QChar tipo) {
    s->Config.vdTableName = QStringLiteral("ecusUlmbrookConta");
    s->Config.vdPrimaryKeyName = QStringLiteral("cdConta");
    s->Config.vdSearchFields = {QStringLiteral("cdConta"), QStringLiteral("nmConta")};
    s->Config.vdTextFields = {QStringLiteral("nmConta")};
    s->Config.vdOrderFields = {QStringLiteral("cdConta")};
    s->Config.vdGridFields = {QStringLiteral("cdConta;") + Traduz(QStringLiteral("Código")) + QStringLiteral(";50"),
                              QStringLiteral("nmConta;") + Traduz(QStringLiteral("Conta Financeira")) + QStringLiteral(";250")};
    s->Config.vdSQL = SQLContasTipoUlmbrook(tipo);
    s->vdSearchFormCaption = Traduz(QStringLiteral("Conta Financeira"));
    s->SetvdFormName(QString());
}

TfcusUlmbrookFiltroFinanceiro::TfcusUlmbrookFiltroFinanceiro(QWidget* parent) : TfvdFiltroBaseData(parent) {
    setObjectName(QStringLiteral("fcusUlmbrookFiltroFinanceiro"));
    setWindowTitle(QStringLiteral("Filtro de Despesas "));
    resize(480, kTopo + 60 + 60);
    seConta = CriaControle<TvdSearch>(vdPanel1, "seConta", 300);
    stConta = CriaRotulo(vdPanel1, "stConta", QStringLiteral("Conta &Financeira"), seConta, 14, kTopo, 120, 140, true);
    seEntidade = CriaControle<TvdSearch>(vdPanel1, "seEntidade", 300);
    stEntidade = CriaRotulo(vdPanel1, "stEntidade", QStringLiteral("&Fornecedor"), seEntidade, 14, kTopo + 28, 120, 140);
    ConfiguraPesquisaContaUlmbrook(seConta, m_tipo);
    seEntidade->SetvdFormName(QString());
}

// Any value but 'R' counts as 'D': 'X' gives the expense filter.
void TfcusUlmbrookFiltroFinanceiro::SetTipoConta(QChar tipo) {
    m_tipo = tipo == QLatin1Char('R') ? QLatin1Char('R') : QLatin1Char('D');
    const bool receita = m_tipo == QLatin1Char('R');
    seConta->Config.vdSQL = SQLContasTipoUlmbrook(m_tipo);
    stEntidade->setText(Traduz(receita ? QStringLiteral("&Comprador") : QStringLiteral("&Fornecedor")));
    ConfiguraPesquisaEntidade(seEntidade, receita ? QStringLiteral("E") : QStringLiteral("S"));
    // Emptied after the lookup is configured, so a form name set by that step does not remain.
    seEntidade->SetvdFormName(QString());
    setWindowTitle(Traduz(receita ? QStringLiteral("Filtro de Receitas ") : QStringLiteral("Filtro de Despesas ")));
    stOperacaoTela->setText(windowTitle());
}

// Type and connection are set before the base's part runs, so the lookups can already search if
// the base fills them while showing.
void TfcusUlmbrookFiltroFinanceiro::FormShow() {
    SetTipoConta(m_tipo);
    if (TvdConnection* c = qyFiltro->Connection()) {
        seConta->SetvdConnection(c);
        seEntidade->SetvdConnection(c);
    }
    TfvdFiltroBaseData::FormShow();
}

void TfcusUlmbrookFiltroFinanceiro::DefineTabelaFiltro() { SetTabelaFiltro(kTabelaFiltroFinanceiroUlmbrook, kChaveFiltroFinanceiroUlmbrook); }

// The row is read after the base's load. An empty code skips the search and leaves that lookup as
// the base left it.
void TfcusUlmbrookFiltroFinanceiro::CarregaFiltro() {
    TfvdFiltroBaseData::CarregaFiltro();
    const TFiltroFinanceiroUlmbrook f = FiltroFinanceiroDaLinha(*qyFiltro);
    if (!f.conta.isEmpty()) seConta->PesquisaCodigo(f.conta);
    if (!f.entidade.isEmpty()) seEntidade->PesquisaCodigo(f.entidade);
}

void TfcusUlmbrookFiltroFinanceiro::GravaFiltroComplementar() {
    // Without a connection the account and the entity are not written, and no message is given
    // here.
    if (TvdConnection* c = qyFiltro->Connection())
        GravaContaEntidadeFiltroUlmbrook(*c, EmpresaFiltro(), UsuarioFiltro(), CodigoEscolhido(seConta, "cdConta"),
                                         CodigoEscolhido(seEntidade, "cdEntidade"));
}

void TfcusUlmbrookFiltroFinanceiro::LimpaCampos() {
    TfvdFiltroBaseData::LimpaCampos();
    seConta->Clear();
    seEntidade->Clear();
}
