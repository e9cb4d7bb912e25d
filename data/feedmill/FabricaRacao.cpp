/*
 * Connects the feed mill to the main program by filling shared globals and passing work on to the
 * SQL object and the settings. Each operation tests Firebird() first except
 * RegistraSubstituicaoForm, which tests only that the application's mapping lists exist.
 * ConfiguraModulo sets the table names that code elsewhere, such as QuantidadeEmpresas, reads at
 * the moment it builds its SQL, so it has to run before that SQL is built.
 */
#include "data/feedmill/FabricaRacao.h"

#include "core/app/ListasMapeamento.h"
#include "core/app/vdAplicacao.h"
#include "core/text/Traduz.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/feedmill/fabSQLFirebird.h"

QString TabelaRacao, TabelaLancamentoIngrediente, TabelaLancamentoRacao, TabelaConsumoRacao, TabelaLancamentoNucleo, TabelaIngrediente,
    CampoIngrediente;
QString fabTabelaFuncionario = QStringLiteral("efabFuncionario");
QString fabTabelaEmpresa = QStringLiteral("efabEmpresa");
// The header's extern declaration gives this list external linkage; without it a const at
// namespace scope would be visible in this file only.
const QStringList fabTextosItem{QStringLiteral("Ingrediente"), QStringLiteral("Núcleo"), QStringLiteral("Ração"),
                                QStringLiteral("Despesas"), QStringLiteral("Receitas")};
bool fabSQLFirebirdCriado = false;

namespace MensagensFabrica {
// The message table is expanded twice in this file: here to define the variables and in
// CarregaMensagens to assign them. The mode macro makes the difference.
#define MENSAGENS_TABELA "data/feedmill/MensagensFabrica.inc"
#define MENSAGENS_MODO MENSAGENS_DEFINE
#include "core/text/MensagensExpande.inc"
}  // namespace MensagensFabrica

TfmrFabricaRacao fmrFabricaRacao;

bool TfmrFabricaRacao::Firebird() { return vdAplicacao.GetvdDBType() == TvdDBType::vddbtypeFirebird; }

void TfmrFabricaRacao::CriaSQLFirebird() {
    if (!Firebird()) return;
    // a restored database has generators of its own: nothing cached of the old one survives
    fabSQLFirebird = TfabSQLFirebird();
    fabSQLFirebirdCriado = true;
}

void TfmrFabricaRacao::CarregaMensagens() {
    if (!Firebird()) return;
    using namespace MensagensFabrica;
#define MENSAGENS_TABELA "data/feedmill/MensagensFabrica.inc"
#define MENSAGENS_MODO MENSAGENS_ATRIBUI
#include "core/text/MensagensExpande.inc"
}

// May run more than once: the assignments give the same result each time and the form pairs
// already registered are skipped.
void TfmrFabricaRacao::ConfiguraModulo(QString& formLancamentos, QString& formRelatorios) {
    if (!Firebird()) return;
    formLancamentos = QStringLiteral("fmrfabFabricaRacao");
    formRelatorios = QStringLiteral("fmrfabRelFabricaRacao");
    TabelaRacao = QStringLiteral("efabRacao");
    TabelaLancamentoIngrediente = QStringLiteral("efabLancamentoIngrediente");
    TabelaLancamentoRacao = QStringLiteral("efabLancamentoRacao");
    // Consumption shares the table of the ration entries, so code that reads through both names
    // meets the same rows.
    TabelaConsumoRacao = QStringLiteral("efabLancamentoRacao");
    TabelaLancamentoNucleo = QStringLiteral("efabLancamentoNucleo");
    TabelaIngrediente = QStringLiteral("efabIngrediente");
    CampoIngrediente = QStringLiteral("cdIngrediente");
    fabTabelaFuncionario = QStringLiteral("emrFuncionario");
    fabTabelaEmpresa = QStringLiteral("emrEmpresa");
    RegistraSubstituicaoForm(QStringLiteral("fmrCadRacaoIAE"), QStringLiteral("fmrfabCadRacaoIAE"));
    RegistraSubstituicaoForm(QStringLiteral("ffabCadRacaoIAE"), QStringLiteral("fmrfabCadRacaoIAE"));
    RegistraSubstituicaoForm(QStringLiteral("ffabCadFuncionarioIAE"), QStringLiteral("fmrCadFuncionarioIAE"));
    RegistraSubstituicaoForm(QStringLiteral("ffabCadEntidadeIAE"), QStringLiteral("fmrCadEntidadeIAE"));
    RegistraSubstituicaoForm(QStringLiteral("ffabCadNotaIAE"), QStringLiteral("fmrCadNotaIAE"));
}

// The two lists are parallel: position i of one belongs to position i of the other, so both must
// always grow together.
void TfmrFabricaRacao::RegistraSubstituicaoForm(const QString& form, const QString& substituto) {
    if (!ListasMapeamentoCriadas()) return;
    // the main window configures the module again after a restore: one pair is enough
    for (int i = 0; i < vdAplicacao.ListaMapeamentoOriginal.size(); ++i)
        if (vdAplicacao.ListaMapeamentoOriginal[i].compare(form, Qt::CaseInsensitive) == 0 &&
            vdAplicacao.ListaMapeamentoNovo.value(i) == substituto)
            return;
    vdAplicacao.ListaMapeamentoOriginal << form;
    vdAplicacao.ListaMapeamentoNovo << substituto;
}

void TfmrFabricaRacao::CarregaConfiguracao(TvdQuery& query) {
    if (!Firebird()) return;
    CarregaConfiguracaoFabrica(query);
    // a farm without its settings row keeps the launch form readable (CasasQuantidade's fallback)
    ConfiguracaoFabrica.DecimaisLancamentoRacao = ConfiguracaoFabrica.CasasQuantidade();
}

void TfmrFabricaRacao::CriaTabelasTemporarias(TvdQuery& /*query*/) {
    if (!Firebird()) return;
    fabSQLFirebird.CriaTabelasTemporarias();
}

// With the database kind tested first, a setting left in memory cannot answer true on another
// kind.
bool TfmrFabricaRacao::VendeIngrediente() const { return Firebird() && ConfiguracaoFabrica.VendeIngrediente; }

bool TfmrFabricaRacao::VendeRacao() const { return Firebird() && ConfiguracaoFabrica.VendeRacao; }
