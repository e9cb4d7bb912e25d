/*
 * Carries out the steps of converting an Access file into a Firebird database, in pieces that a
 * caller runs in sequence. CopiaBancos makes the empty target and the Access working copy,
 * AjustaBanco fixes the data in that copy, and ImportaTabelas hands the listed tables one by one
 * to a TImportacao. The flags TemUlmbrook, TemRacaGaldren, TemRegraSendral and TemSolvenia, with
 * NomeIntegradora, are the shared state: they are read from the Access file and decide both which
 * customer tables are listed and which are created in the target. They must therefore be set
 * before the lists are loaded or the CriaTabelas methods run. The remaining steps work on the
 * target after rows have been copied, or handle paths, settings and credentials.
 */
#include "maintenance/conversao/ConversaoFirebirdController.h"

#include "core/db/AtualizacaoBanco.h"
#include "core/db/Conexao.h"
#include "core/db/CriaBancoFirebird.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/MetodosBanco.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/LogFile.h"
#include "core/util/Excecoes.h"
#include "core/util/IniFile.h"
#include "core/util/Pastas.h"
#include "data/herd/mrCustomSQL.h"
#include "maintenance/conversao/LeitorAccessProcesso.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

namespace {
// The same seven tables that CriaTabelasUlmbrook makes in the target. A name added here needs its
// CREATE there too, unless the target's schema already has it.
const QStringList& UlmbrookAntes() {
    static const QStringList l{"ecusUlmbrookConta",       "ecusUlmbrookFiltroFinanceiro", "ecusUlmbrookFinanceiro",
                               "ecusUlmbrookGrupoConta",  "ecusUlmbrookRacao",            "ecusConfigImportaUlmbrook",
                               "ecusLogImportaUlmbrook"};
    return l;
}

// The tables every conversion copies, up to the one that follows efarComposicao when the file has it.
const QStringList& SempreAteComposicao() {
    static const QStringList l{"emrEmpresa",    "evdUsuario",         "evdItemAcesso",    "evdGrupoConta",
                               "evdConta",      "evdPais",            "evdUF",            "evdMunicipio",
                               "evdEntidade",   "emrLote",            "emrAgenda",        "emrFase",
                               "emrSala",       "emrFuncionario",     "emrFuncionarioRateioFase", "emrRaca",
                               "emrCausa",      "emrTipoOcorrencia",  "emrCausaOcorrencia", "emrUnidade",
                               "efarProduto",   "efarEstoqueMinimoProduto", "emrMistura", "emrRacao",
                               "efarComposicao"};
    return l;
}

// The order matters: it is the copy order when no foreign keys are given, and it breaks ties when
// OrdenaPorChaves sorts. Parents stand before children where it counts, as emrMatriz before
// emrCobertura and emrCobertura before emrParto.
const QStringList& SempreDepoisComposicao() {
    static const QStringList l{
        "efarFormula", "emrFormulaMistura", "emrEstoqueMinimoRacao", "emrMaterial", "emrEstoqueMinimoMaterial", "emrVacina",
        "emrEstoqueMinimoVacina", "emrTabelaCrescimento", "emrTabelaCrescimentoPorDia", "emrTarefaTipoAnimal",
        "emrTarefaPlanilhaTrabalho", "emrPlanilhaTrabalho", "emrPlanilhaTrabalhoSemana", "emrInstalacao", "emrGrupoCobertura",
        "evdFormulario", "evdFormularioCampo", "emrFormularioINI", "emrTipoParto", "emrDias", "emrEstoqueMatrizSituacaoIdeal",
        "emrLogAlteracaoRacaoMistura", "evdAcessoUsuario", "efarConfig", "emrConfig", "emrConfigIntegradora",
        "emrChecagensGranja", "emrContaRateioFase", "emrControleTelasIntegradora", "emrExportacaoCentral", "emrExportacao",
        "emrMetaSuino", "emrParamValidacao", "emrPercentualVenda", "evdNota", "evdContaNota", "evdMovFinanceira",
        "evdMovFinanceiraConfigParcelas", "emrMovAnimais", "emrMatriz", "emrReprodutor", "emrCobertura", "emrMonta",
        "emrParto", "emrDesmame", "emrMovMaternidade", "emrOcorrencia", "emrCargaAnimal", "emrVenda", "efarMovRacao",
        "emrLancamentoMistura", "emrLancamentoRacao", "efarMovProduto", "emrLancamentoMaterial", "emrLancamentoVacina",
        "emrLancamentoVacinaAnimal", "emrHistoricoClassificacaoLote", "emrHistoricoLote", "emrInfoAdicional",
        "emrRelatorioFavoritos", "emrRelatorioPalm", "emrModeloFormularioLote", "emrPainelGrafico", "emrPainelPeriodo",
        "emrGrupoFichaMatriz", "emrGrupoFormularioMarra", "emrFiltro", "emrFiltroMovMaterial", "emrFiltroMovVacina",
        "emrClassificacaoLote", "evdPersonalizaRel", "evdConfGraficoAgrupado", "evdConfGraficoBase", "evdConfGraficoPeriodo",
        "evdConfigIntervalo", "evdConfigRelGraf", "evdFiltroCentralNotas", "evdFiltroMovFinanceira", "efarFiltroOperacoes",
        "emrCamposRelDesempAgrup", "emrCamposRelDesempLote", "emrCamposRelFichaLote", "emrConfigFormularioLote",
        "emrConfigRelDesempAgrup", "emrConfigRelDesempLote", "emrConfigRelFichaLote", "emrDesmameRelatorio", "evdLog"};
    return l;
}

// Written by the own INSERT writer.
bool GeradorProprio(const QString& tabela) {
    // The comparison is case-sensitive, so these names must be spelled exactly as in
    // SempreDepoisComposicao, which holds all three.
    return tabela == QLatin1String("emrConfig") || tabela == QLatin1String("emrCargaAnimal") ||
           tabela == QLatin1String("emrInfoAdicional");
}

// Goes ahead of everything else in the multiplicador edition, even of the Ulmbrook tables.
const QStringList& MultiplicadorAntes() {
    static const QStringList l{"emrHistLoteAssuvel", "emrMarcaAssuvelMult"};
    return l;
}

// Follows the common tables in the multiplicador edition only; the main edition stops before it.
const QStringList& MultiplicadorDepois() {
    static const QStringList l{"emrCausaMult",         "emrCruzamentoMult",       "emrLeitaoMult",
                               "emrGrupoFormularioSalaMult", "emrIdadeLeitaoMult", "emrInspetorMult",
                               "emrInspecaoMult",      "emrMorteLeitaoMult",      "emrMovMaternidadeMult",
                               "emrTransfFaseLeitaoMult", "emrTransfLoteLeitaoMult", "emrVendaLeitaoMult",
                               "emrCompraLeitaoMult"};
    return l;
}

// The one table whose name differs between the two databases. The Access name has 35 characters,
// more than the 31 that older Firebird releases accept, and the target's has 30. Lists and reads
// of the source use the first, anything that touches the target uses the second, and
// NomeTabelaDestino translates.
const QString kOrvistoCampos = QStringLiteral("ecusOrvistoCamposRelHistoricoFemeas");
const QString kOrvistoCamposDestino = QStringLiteral("ecusOrvistoCamposRelHistFemeas");

const QStringList& SolveniaTabelas() {
    static const QStringList l{"ecusSolveniaColunaSemanal", "ecusSolveniaMetaReproducao", "ecusSolveniaMetaSemanal",
                               "ecusSolveniaPrecoProduto"};
    return l;
}

bool ExisteNoDestino(TvdConnection& destino, const QString& tabela) {
    TvdQuery query(&destino);
    return TmrCustomSQL().ExisteTabela(query, tabela);
}

// A customer table the target lacks is made with its declared columns; the schema's own is kept.
void CriaSeFaltar(TvdConnection& destino, const QString& tabela, const QString& colunas) {
    // Leaving here when the table exists lets the creation steps be run again on the same target
    // without an error. The columns of an existing table are not compared with the declared ones.
    if (ExisteNoDestino(destino, tabela)) return;
    // Only the table name is checked as an identifier; the column text goes in as it is, so
    // callers must pass fixed text, as those below do. Firebird lets a new table be filled only
    // once the transaction that created it has committed, hence a DDL call with its own
    // transaction.
    ExecutaDDLTransacaoPropria(destino, QStringLiteral("CREATE TABLE %1 (%2)").arg(ExigeIdentificadorSQL(tabela), colunas));
}

// Turns {"nuPartos", "TaxaParicao"} into "nuPartos NUMERIC, TaxaParicao NUMERIC". There is no
// comma at either end, so the text put before it must bring its own.
QString Numericas(const QStringList& nomes) {
    QStringList l;
    for (const QString& n : nomes) l << n + QStringLiteral(" NUMERIC");
    return l.join(QStringLiteral(", "));
}
}  // namespace

// ---- table lists ----------------------------------------------------------------------------

bool TConversaoFirebirdController::IntegradoraOrvisto() const {
    // Spaces around the name and its case don't count: " Orvisto " matches. An empty name, as
    // before LeIntegradora has run, gives false.
    return NomeIntegradora.trimmed().toUpper() == QLatin1String("ORVISTO");
}

// Appends to the list without emptying it, so the caller passes a fresh one. An edition other than
// the two known ones adds nothing, and an import for it then copies no table. The order of the
// calls below is the order of the list.
void TConversaoFirebirdController::CarregaTabelas(int edicao, TTabelasImportacao& lista) const {
    if (edicao != kEdicaoPrincipal && edicao != kEdicaoMultiplicador) return;
    // The number stored with each name is the flag that ImportaTabelas later turns into the
    // boolean argument of ImportaTabela: 1 for the tables GeradorProprio names, 0 for the others.
    const auto adiciona = [&lista](const QStringList& nomes) {
        for (const QString& n : nomes) lista.Adiciona(n, GeradorProprio(n) ? 1 : 0);
    };
    if (edicao == kEdicaoMultiplicador) adiciona(MultiplicadorAntes());
    if (TemUlmbrook) adiciona(UlmbrookAntes());
    adiciona(SempreAteComposicao());
    if (TemRacaGaldren) adiciona({QStringLiteral("emrRacaGaldren")});
    adiciona(SempreDepoisComposicao());
    // The main edition ends here. The Orvisto, Sendral and Solvenia tables are thus never listed
    // for it, even when their flags are set.
    if (edicao != kEdicaoMultiplicador) return;
    adiciona(MultiplicadorDepois());
    // The Access name is listed, because this is the name the table is read by in the source.
    if (IntegradoraOrvisto()) adiciona({QStringLiteral("emrOrvistoCategoriaLeitao"), kOrvistoCampos});
    if (TemRegraSendral) adiciona({QStringLiteral("ecusRegraSendral")});
    if (TemSolvenia) adiciona(SolveniaTabelas());
}

// With no keys the tables are copied in the order CarregaTabelas lists them.
void TConversaoFirebirdController::ImportaTabelas(int edicao, TImportacao& importacao) const {
    ImportaTabelas(edicao, importacao, {});
}

// The keys, when given, must be those of the target, as ChavesEstrangeiras returns them; they
// change only the order, never which tables are copied. The total is reported before the first
// table, and an error thrown by one table stops those after it.
void TConversaoFirebirdController::ImportaTabelas(int edicao, TImportacao& importacao, const TChavesTabelas& chaves) const {
    TTabelasImportacao lista;  // its entries are freed on every way out
    CarregaTabelas(edicao, lista);
    if (!chaves.isEmpty()) OrdenaPorChaves(lista, chaves);
    importacao.InformaTotalTabelas(lista.Count());
    for (int i = 0; i < lista.Count(); ++i) importacao.ImportaTabela(lista.Item(i).nome, lista.Item(i).UsaGeradorProprio == 1);
}

// EFABRACAO is in no copy list: PreencheDerivadas fills it from emrRacao. A table that references
// it must therefore wait for emrRacao, and this is the mapping OrdenaPorChaves uses for that. The
// result is in upper case to match the keys of its position map; an empty result means the table
// is not a derived one.
QString TConversaoFirebirdController::TabelaOrigemDerivada(const QString& tabelaDestino) {
    return tabelaDestino.compare(QLatin1String("EFABRACAO"), Qt::CaseInsensitive) == 0 ? QStringLiteral("EMRRACAO") : QString();
}

// The reverse of TabelaOrigemDerivada: a new derived table needs an entry in both, and its INSERT
// in PreencheDerivadas.
bool TConversaoFirebirdController::TemDerivadas(const QString& tabela) {
    return tabela.compare(QLatin1String("emrRacao"), Qt::CaseInsensitive) == 0;
}

// Must run once the rows of emrRacao are in the target and before any table that references
// efabRacao is filled. For other tables it does nothing, so it can be called after each one.
void TConversaoFirebirdController::PreencheDerivadas(const QString& tabela, TvdConnection& destino) {
    if (!TemDerivadas(tabela)) return;
    // The feed mill keeps 30 characters of a name the Access file kept 60 of.
    TEscopoTransacao escopo(destino);
    // NOT EXISTS skips the codes already present, so a second run adds nothing and leaves existing
    // names alone. SUBSTRING cuts instead of failing: of a name with 45 characters the first 30
    // are stored.
    destino.ExecutaComando(QStringLiteral("INSERT INTO efabRacao (cdRacao, nmRacao) "
                                          "SELECT R.cdRacao, SUBSTRING(R.nmRacao FROM 1 FOR 30) FROM emrRacao R "
                                          "WHERE NOT EXISTS (SELECT 1 FROM efabRacao F WHERE F.cdRacao = R.cdRacao)"),
                           QStringLiteral("Conversão: rações da fábrica"));
    escopo.Commit();
}

// Puts referenced tables before those that reference them and otherwise keeps the list's order.
// Each round takes the first table not yet placed whose parents are all placed. With the list A,
// B, C and A referencing C, the rounds take B, then C, then A.
void TConversaoFirebirdController::OrdenaPorChaves(TTabelasImportacao& lista, const TChavesTabelas& chaves) {
    const int n = lista.Count();
    // Positions are keyed by the target's name in upper case, because the keys come from
    // Firebird's catalog. Keyed by the Access name, the renamed Orvisto table would never be
    // found.
    QMap<QString, int> posicao;
    for (int i = 0; i < n; ++i) posicao.insert(NomeTabelaDestino(lista.Item(i).nome).toUpper(), i);
    // The listed parents of each entry.
    QList<QSet<int>> pais(n);
    for (int i = 0; i < n; ++i) {
        for (const QString& pai : chaves.value(NomeTabelaDestino(lista.Item(i).nome).toUpper())) {
            // A reference to efabRacao counts as one to emrRacao, the listed table it is filled
            // from.
            const QString derivada = TabelaOrigemDerivada(pai);
            // A parent outside the list gives -1 and is ignored, since nothing in this copy could
            // satisfy it. A table that references itself is ignored too, or it would wait for
            // itself and look like a cycle.
            const int p = posicao.value(derivada.isEmpty() ? pai : derivada, -1);
            if (p >= 0 && p != i) pais[i].insert(p);
        }
    }
    QList<TTabelaImportacao> ordem;
    QList<bool> feita(n, false);
    for (int k = 0; k < n; ++k) {
        int escolhida = -1;
        // The search starts again from the top in each round, so a table that had to wait is taken
        // as soon as its last parent is placed, ahead of later ones that are also ready.
        for (int i = 0; i < n && escolhida < 0; ++i) {
            if (feita[i]) continue;
            bool pronta = true;
            for (int p : pais[i]) pronta = pronta && feita[p];
            if (pronta) escolhida = i;
        }
        // Reached only when each remaining table waits for another. At the start of round k
        // exactly k tables are placed, with k below n, so the fallback search always finds one and
        // the index used below is valid.
        if (escolhida < 0) {
            // a cycle of references: the first table of the list goes first
            for (int i = 0; i < n && escolhida < 0; ++i)
                if (!feita[i]) escolhida = i;
            GravaLogSQL(QStringLiteral("Conversão: referências em ciclo; a tabela %1 é copiada antes das que ela cita.")
                            .arg(lista.Item(escolhida).nome));
        }
        feita[escolhida] = true;
        ordem << lista.Item(escolhida);
    }
    // The entries in ordem are copies, so the list can be emptied and filled again in the new
    // order with each entry's flag unchanged.
    lista.Limpa();
    for (const TTabelaImportacao& t : ordem) lista.Adiciona(t.nome, t.UsaGeradorProprio);
}

// Maps each table that has foreign keys to the set of tables it references, both in upper case as
// OrdenaPorChaves expects.
TChavesTabelas TConversaoFirebirdController::ChavesEstrangeiras(TvdConnection& destino) {
    TChavesTabelas chaves;
    // The constraint of the child leads through RDB$REF_CONSTRAINTS to the primary or unique
    // constraint it points at, whose relation is the parent. TRIM is needed because catalog names
    // are CHAR and come padded with spaces, which would make the lookups by name fail.
    QSqlQuery q = destino.Executa(QStringLiteral(
        "SELECT TRIM(RC.RDB$RELATION_NAME), TRIM(PAI.RDB$RELATION_NAME) FROM RDB$RELATION_CONSTRAINTS RC "
        "JOIN RDB$REF_CONSTRAINTS R ON R.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME "
        "JOIN RDB$RELATION_CONSTRAINTS PAI ON PAI.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ "
        "WHERE RC.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'"));
    while (q.next()) chaves[q.value(0).toString().toUpper()].insert(q.value(1).toString().toUpper());
    q.finish();
    return chaves;
}

// Uses the same flags as the copy, so they must be set first; otherwise customer tables that would
// be copied are reported as left out. The names come back as the Access file spells them, and each
// one is also logged.
QStringList TConversaoFirebirdController::TabelasNaoListadas(int edicao, TBaseAccess& origem) const {
    TTabelasImportacao lista;
    CarregaTabelas(edicao, lista);
    QSet<QString> listadas;
    for (int i = 0; i < lista.Count(); ++i) listadas.insert(lista.Item(i).nome.toUpper());
    QStringList fora;
    for (const QString& t : origem.Tabelas()) {
        // Tables starting with MSys are Access's own system tables and are not worth reporting.
        if (t.startsWith(QLatin1String("MSys"), Qt::CaseInsensitive) || listadas.contains(t.toUpper())) continue;
        fora << t;
        GravaLogSQL(QStringLiteral("Conversão: a tabela %1 do arquivo Access não é copiada (nenhuma lista a nomeia).").arg(t));
    }
    return fora;
}

QString TConversaoFirebirdController::NomeTabelaDestino(const QString& tabela) {
    return tabela.compare(kOrvistoCampos, Qt::CaseInsensitive) == 0 ? kOrvistoCamposDestino : tabela;
}

// ---- the Access working copy ----------------------------------------------------------------

bool TConversaoFirebirdController::ExisteTabela(const QString& tabela, TBaseAccess& origem) { return origem.ExisteTabela(tabela); }

// Sets the four flags from the file alone, whatever the edition or integradora. One table stands
// for its whole family: ecusSolveniaColunaSemanal for the four Solvenia tables,
// ecusConfigImportaUlmbrook for the seven Ulmbrook ones.
void TConversaoFirebirdController::VerificaTabelasClientes(TBaseAccess& origem) {
    TemRegraSendral = ExisteTabela(QStringLiteral("ecusRegraSendral"), origem);
    TemSolvenia = ExisteTabela(QStringLiteral("ecusSolveniaColunaSemanal"), origem);
    TemUlmbrook = ExisteTabela(QStringLiteral("ecusConfigImportaUlmbrook"), origem);
    TemRacaGaldren = ExisteTabela(QStringLiteral("emrRacaGaldren"), origem);
}

// Stricter than VerificaTabelasClientes: the Sendral and Solvenia flags become true only in the
// multiplicador edition and with an integradora named in the file. The other two flags depend on
// the file alone.
void TConversaoFirebirdController::DetectaTabelasClientes(int edicao, TBaseAccess& origem) {
    TemRegraSendral = TemSolvenia = false;
    // LeIntegradora stands first in the condition on purpose to keep: it also fills
    // NomeIntegradora, which IntegradoraOrvisto reads, and after the edition test it would be
    // skipped for the main edition.
    if (!LeIntegradora(origem).isEmpty() && edicao == kEdicaoMultiplicador) {
        TemRegraSendral = ExisteTabela(QStringLiteral("ecusRegraSendral"), origem);
        TemSolvenia = ExisteTabela(QStringLiteral("ecusSolveniaColunaSemanal"), origem);
    }
    TemUlmbrook = ExisteTabela(QStringLiteral("ecusConfigImportaUlmbrook"), origem);
    TemRacaGaldren = ExisteTabela(QStringLiteral("emrRacaGaldren"), origem);
}

// Takes the first row only. A missing table or column is not an error here: the exception is
// swallowed and the name stays empty, which later means no integradora. The name is stored
// untrimmed; IntegradoraOrvisto trims when it compares.
QString TConversaoFirebirdController::LeIntegradora(TBaseAccess& origem) {
    NomeIntegradora.clear();
    try {
        const TTabelaAccess& t = AbreTabela(origem, QStringLiteral("emrConfigIntegradora"));
        const int i = t.ExigeCampo(QStringLiteral("nmIntegradora"));
        if (!t.linhas.isEmpty()) NomeIntegradora = t.linhas.first().value(i).toString();
    } catch (const std::exception&) {
        NomeIntegradora.clear();
    }
    return NomeIntegradora;
}

const TTabelaAccess& TConversaoFirebirdController::AbreTabela(TBaseAccess& origem, const QString& tabela) {
    return origem.Tabela(tabela);
}

// The common fixes run first and are not undone as a group. The edition's fixes are all or
// nothing, so a failure among them puts the copy back to its state after the common ones. The
// edition's fixes may thus rely on the common ones having run.
void TConversaoFirebirdController::AjustaBanco(int edicao, TBaseAccess& origem) const {
    ExecutaAjustes(origem, AjustesComuns());
    if (edicao == kEdicaoPrincipal) ExecutaAjustesTransacao(origem, AjustesEdicao10());
    else if (edicao == kEdicaoMultiplicador) ExecutaAjustesTransacao(origem, AjustesEdicao12());
}

std::unique_ptr<TBaseAccess> TConversaoFirebirdController::ConectaAccess(const QString& arquivoAccess) {
    return std::make_unique<TBaseAccess>(AbreLeitorAccessProcesso(arquivoAccess));
}

// ---- the Firebird target --------------------------------------------------------------------

void TConversaoFirebirdController::CriaTabelasIntegradora(TvdConnection& destino) const {
    // The table is created under the target's name, not the Access one. NomeIntegradora and the
    // flags decide here without looking at the edition, so tables may be created that the main
    // edition then never lists.
    if (IntegradoraOrvisto()) {
        CriaSeFaltar(destino, kOrvistoCamposDestino,
                     QStringLiteral("cdEmpresa INTEGER, cdCampo INTEGER, descCampo VARCHAR(100), descCampoResum VARCHAR(20), "
                                    "nmField VARCHAR(100), Ordem INTEGER, flSelecionadoRel CHAR(1)"));
        CriaSeFaltar(destino, QStringLiteral("emrOrvistoCategoriaLeitao"),
                     QStringLiteral("cdCategoriaLeitao INTEGER PRIMARY KEY, nmCategoriaLeitao VARCHAR(60)"));
    }
    if (TemRegraSendral)
        CriaSeFaltar(destino, QStringLiteral("ecusRegraSendral"),
                     QStringLiteral("cdCruzamento INTEGER, cdEmpresa INTEGER, anoRef INTEGER, letrasIniciais VARCHAR(10), "
                                    "nuInicio INTEGER, nuFinal INTEGER"));
    if (TemSolvenia) {
        CriaSeFaltar(destino, QStringLiteral("ecusSolveniaColunaSemanal"),
                     QStringLiteral("ordem INTEGER, titulo1 VARCHAR(50), titulo2 VARCHAR(50)"));
        // The text before Numericas ends in a comma and a space, which the joined list needs in
        // order to follow on.
        CriaSeFaltar(destino, QStringLiteral("ecusSolveniaMetaReproducao"),
                     QStringLiteral("cdEmpresa INTEGER, nmEmpresa VARCHAR(70), ordem INTEGER, ") +
                         Numericas({"nuLeitoasRepostas", "nuMachosRepostos", "nuFemeasMortas", "nuMachosMortos",
                                    "MortalidadeFemeasAno", "nuFemeasVendidas", "nuMachosVendidos", "nuCoberturas", "nuRepCio",
                                    "PercRepCio", "nuPartos", "TaxaParicao", "nuTotalNascidos", "nuTotalVivos",
                                    "MediaTotalNascidos", "MediaVivos", "nuTotalMumificados", "MediaMumificados",
                                    "PercMumificados", "nuTotalNatimortos", "MediaNatimortos", "PercNatimortos",
                                    "nuMortesMaternidade", "PercMortesRelDesmames", "nuTotalDesmamados", "DesmamadosFemeaAno",
                                    "PesoMedioDesmame", "IdadeMediaDesmame", "GPDMaternidade"}));
        CriaSeFaltar(destino, QStringLiteral("ecusSolveniaMetaSemanal"),
                     QStringLiteral("cdEmpresa INTEGER, nmEmpresa VARCHAR(70), ordem INTEGER, TotalRecebidos INTEGER, "
                                    "PesoEntrada NUMERIC, IdadeEntrada INTEGER, TotalMortes INTEGER, TotalVendas INTEGER, "
                                    "PesoSaida NUMERIC, IdadeSaida INTEGER, EstoqueInicial INTEGER, EstoqueFinal INTEGER, "
                                    "PercMortePeriodo NUMERIC, TotalRacao NUMERIC, PercMorteFechado NUMERIC, GPDMedio NUMERIC, "
                                    "ConversaoAlimentar NUMERIC"));
        CriaSeFaltar(destino, QStringLiteral("ecusSolveniaPrecoProduto"),
                     QStringLiteral("Tipo VARCHAR(1), ano INTEGER, mes INTEGER, vlProduto NUMERIC"));
    }
}

void TConversaoFirebirdController::CriaTabelasUlmbrook(TvdConnection& destino) const {
    // Without the Ulmbrook tables in the file the target stays as it is, the extra column at the
    // end included.
    if (!TemUlmbrook) return;
    CriaSeFaltar(destino, QStringLiteral("ecusUlmbrookConta"),
                 QStringLiteral("cdConta INTEGER NOT NULL PRIMARY KEY, nmConta VARCHAR(50), cdGrupoConta INTEGER, flTipoConta VARCHAR(1)"));
    CriaSeFaltar(destino, QStringLiteral("ecusUlmbrookFiltroFinanceiro"),
                 QStringLiteral("cdFiltroFinanceiro INTEGER NOT NULL PRIMARY KEY, cdEmpresa INTEGER, dtInicial TIMESTAMP, "
                                "dtFinal TIMESTAMP, dias INTEGER, cdContaFinanceira INTEGER, cdEntidade INTEGER, cdUsuario INTEGER"));
    CriaSeFaltar(destino, QStringLiteral("ecusUlmbrookFinanceiro"),
                 QStringLiteral("cdUlmbrookFinanceiro INTEGER NOT NULL PRIMARY KEY, dtLancamento TIMESTAMP, cdEmpresa INTEGER, "
                                "cdContaFinanceira INTEGER, nmProduto VARCHAR(100), Quantidade DOUBLE PRECISION, "
                                "ValorTotal DOUBLE PRECISION, cdEntidade INTEGER, nuNota VARCHAR(10), nuSerie VARCHAR(10), "
                                "Obs VARCHAR(100), flImportaUlmbrook VARCHAR(1), dtRegistro TIMESTAMP, Volume DOUBLE PRECISION"));
    CriaSeFaltar(destino, QStringLiteral("ecusUlmbrookGrupoConta"),
                 QStringLiteral("cdGrupoConta INTEGER NOT NULL PRIMARY KEY, nmGrupoCOnta VARCHAR(50)"));
    CriaSeFaltar(destino, QStringLiteral("ecusUlmbrookRacao"),
                 QStringLiteral("cdAuto INTEGER NOT NULL PRIMARY KEY, data TIMESTAMP, cdEmpresa INTEGER, QuantidadeRacao DOUBLE PRECISION, "
                                "ValorUnitario DOUBLE PRECISION, codRacao INTEGER, qtPlantel DOUBLE PRECISION, "
                                "qtReproducao DOUBLE PRECISION, qtMaternidade DOUBLE PRECISION, qtCreche DOUBLE PRECISION, "
                                "qtTerminacao DOUBLE PRECISION, flMapeado VARCHAR(1), qtSobra DOUBLE PRECISION, cdOrigem INTEGER"));
    CriaSeFaltar(destino, QStringLiteral("ecusConfigImportaUlmbrook"),
                 QStringLiteral("cdEmpresa INTEGER, flImportaRacao VARCHAR(1), flImportaFinanceiro VARCHAR(1), codCooperativa INTEGER"));
    CriaSeFaltar(destino, QStringLiteral("ecusLogImportaUlmbrook"),
                 QStringLiteral("cdAuto INTEGER NOT NULL PRIMARY KEY, cdEmpresa INTEGER, mes VARCHAR(10), qtRegistros INTEGER, "
                                "Tipo VARCHAR(1), dtRegistro TIMESTAMP"));
    TvdQuery query(&destino);
    // The catalog stores names written without quotes in upper case, so both literals must be in
    // upper case. COUNT returns one row even when nothing matches, which is why the field is read
    // without testing for an empty result.
    query.SQL() << QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'EFABLANCAMENTORACAO' "
                                  "AND RDB$FIELD_NAME = 'FLIMPORTAULMBROOK'");
    query.Open();
    const int existe = query.Fields(0).AsInteger();
    query.Close();
    // Adding a column that exists is an error in Firebird, so the count keeps a second run from
    // failing. The count is also 0 when the table itself is absent, and then the ALTER raises an
    // error.
    if (existe == 0) ExecutaDDLTransacaoPropria(destino, QStringLiteral("ALTER TABLE EFABLANCAMENTORACAO ADD FLIMPORTAULMBROOK VARCHAR(1)"));
}

void TConversaoFirebirdController::CriaTabelaRacaGaldren(TvdConnection& destino) const {
    if (!TemRacaGaldren) return;
    CriaSeFaltar(destino, QStringLiteral("emrRacaGaldren"), QStringLiteral("cdRaca VARCHAR(60) NOT NULL PRIMARY KEY, nmRaca VARCHAR(60)"));
}

// Reads the name from the target, not from NomeIntegradora, so it is meaningful only after
// emrConfigIntegradora has been copied. Only the first row counts, and an empty table gives false.
bool TConversaoFirebirdController::IntegradoraBrisca(TvdConnection& destino) {
    TvdQuery query(&destino);
    query.SQL() << QStringLiteral("SELECT NMINTEGRADORA FROM EMRCONFIGINTEGRADORA");
    query.Open();
    const bool brisca = !query.IsEmpty() && query.Fields(0).AsString().trimmed().compare(QLatin1String("Brisca"), Qt::CaseInsensitive) == 0;
    query.Close();
    return brisca;
}

// Adds the missing links between certain causes and occurrence types. Causes 30 and 55 get type 2,
// 35 and 56 get type 1, and 26 gets both, which is why the two IFs are independent. Causes absent
// from EMRCAUSA, or already linked to type 1, 2 or 6, are left alone, so a second run adds
// nothing. For the generator: at 12 with a largest key of 40 it moves by 28 to 40, and the first
// new row gets 41.
void TConversaoFirebirdController::AjustaCausasBrisca(TvdConnection& destino) {
    // The copied rows kept their own keys: the generator is first moved past the largest.
    static const QString bloco = QStringLiteral(
        "EXECUTE BLOCK AS\n"
        "DECLARE VARIABLE CAUSA INTEGER;\n"
        "DECLARE VARIABLE MAIOR INTEGER;\n"
        "BEGIN\n"
        "  SELECT COALESCE(MAX(CDCAUSAOCORRENCIA), 0) FROM EMRCAUSAOCORRENCIA INTO :MAIOR;\n"
        "  IF (GEN_ID(SEQ_EMRCAUSAOCORRENCIA, 0) < :MAIOR) THEN\n"
        "    MAIOR = GEN_ID(SEQ_EMRCAUSAOCORRENCIA, :MAIOR - GEN_ID(SEQ_EMRCAUSAOCORRENCIA, 0));\n"
        "  FOR SELECT C.CDCAUSA FROM EMRCAUSA C\n"
        "      WHERE C.CDCAUSA IN (26, 30, 35, 55, 56)\n"
        "        AND NOT EXISTS (SELECT 1 FROM EMRCAUSAOCORRENCIA O WHERE O.CDCAUSA = C.CDCAUSA\n"
        "                        AND O.CDTIPOOCORRENCIA IN (1, 2, 6))\n"
        "      ORDER BY C.CDCAUSA INTO :CAUSA DO\n"
        "  BEGIN\n"
        "    IF (:CAUSA IN (30, 55, 26)) THEN\n"
        "      INSERT INTO EMRCAUSAOCORRENCIA (CDCAUSAOCORRENCIA, CDCAUSA, CDTIPOOCORRENCIA)\n"
        "      VALUES (GEN_ID(SEQ_EMRCAUSAOCORRENCIA, 1), :CAUSA, 2);\n"
        "    IF (:CAUSA IN (35, 56, 26)) THEN\n"
        "      INSERT INTO EMRCAUSAOCORRENCIA (CDCAUSAOCORRENCIA, CDCAUSA, CDTIPOOCORRENCIA)\n"
        "      VALUES (GEN_ID(SEQ_EMRCAUSAOCORRENCIA, 1), :CAUSA, 1);\n"
        "  END\n"
        "END");
    // The inserted links are committed together. The generator is outside transaction control in
    // Firebird, so its new position stays even if the inserts are rolled back, which costs only
    // unused numbers.
    TEscopoTransacao escopo(destino);
    TvdQuery query(&destino);
    query.SQL() << bloco;
    query.ExecSQL();
    escopo.Commit();
}

// A target without the procedure is skipped silently, as the catalog is asked first; executing a
// missing procedure would raise an error.
void TConversaoFirebirdController::RecalculaCustos(TvdConnection& destino) {
    TvdQuery query(&destino);
    query.SQL() << QStringLiteral("select rdb$procedure_name from RDB$Procedures where Upper(rdb$procedure_name) = "
                                  "'SP_RECALCULA_TODOS_CUSTOS'");
    query.Open();
    const bool existe = !query.IsEmpty();
    query.Close();
    if (!existe) return;
    TEscopoTransacao escopo(destino);
    // The same query object is used again and << appends to its text, so the catalog query must be
    // cleared first or both statements would run together as one.
    query.SQL().clear();
    query.SQL() << QStringLiteral("EXECUTE PROCEDURE SP_RECALCULA_TODOS_CUSTOS");
    query.ExecSQL();
    escopo.Commit();
}

// Removes all rows of the table in the target and commits at once, so a later failure of the
// caller doesn't bring them back.
void TConversaoFirebirdController::LimpaTabela(TvdConnection& destino, const QString& tabela) {
    TEscopoTransacao escopo(destino);
    destino.ExecutaComando(ComandoLimpaTabela(tabela));
    escopo.Commit();
}

// A table name can't be passed as a parameter of a statement, so it is joined to the text and has
// to go through the identifier check first.
QString TConversaoFirebirdController::ComandoLimpaTabela(const QString& tabela) {
    return QStringLiteral("DELETE FROM ") + ExigeIdentificadorSQL(tabela);
}

// ---- files ----------------------------------------------------------------------------------

QString TConversaoFirebirdController::CaminhoScript(const QString& tabela, const QString& pasta) {
    // The name becomes a file name: only a plain table name may.
    ExigeIdentificadorSQL(tabela);
    // Tested apart from the SQL check because a qualified or quoted name can be valid in SQL and
    // still must not become part of a path.
    if (tabela.contains(QLatin1Char('.')) || tabela.contains(QLatin1Char('"')))
        throw EvdErro(QStringLiteral("Nome de tabela inválido: ") + tabela);
    // An empty folder means the data folder. The slash is added only when missing: "/dados" and
    // table emrLote give "/dados/temp/emrLote.txt".
    QString base = pasta.isEmpty() ? Pastas::Dados() : pasta;
    if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
    // Creates the parent folders as well and also succeeds when the folder is already there.
    QDir().mkpath(base + QStringLiteral("temp"));
    return base + QStringLiteral("temp/") + tabela + QStringLiteral(".txt");
}

// The section is chosen by file name alone, ignoring case: BDMR.FDB goes to ConexaoMirel, any
// other name to ConexaoMULT. The path is stored in two keys, the folder with its final slash and
// the file name, so that joining them gives the full path.
bool TConversaoFirebirdController::ConfiguraFirebird(const QString& caminhoNovoBanco) {
    const QFileInfo info(caminhoNovoBanco);
    const QString secao = info.fileName().toUpper() == QLatin1String("BDMR.FDB") ? QStringLiteral("ConexaoMirel")
                                                                                  : QStringLiteral("ConexaoMULT");
    TIniFile ini(Pastas::ArquivoDados(QStringLiteral("BD_CONFIG.ini")));
    bool ok = true;
    QString pasta = info.absolutePath();
    if (!pasta.endsWith(QLatin1Char('/'))) pasta += QLatin1Char('/');
    // The write stands before "&& ok" so that it is attempted even after an earlier one failed.
    // The result is false if any step failed, but the keys already written stay.
    ok = ini.WriteString(secao, QStringLiteral("CaminhoArquivo"), pasta) && ok;
    ok = ini.WriteString(secao, QStringLiteral("NomeArquivo"), info.fileName()) && ok;
    // The embedded engine: no host, port or client library of another machine.
    for (const char* chave : {"Host", "Porta", "Biblioteca"})
        if (ini.ValueExists(secao, QLatin1String(chave))) ok = ini.DeleteKey(secao, QLatin1String(chave)) && ok;
    return ok;
}

// Starts a conversion from scratch: a new target, then a fresh working copy of the Access file. It
// returns false for an unknown edition or when a file can't be removed or copied, and throws when
// the Access file is missing or the schema can't be built. The Access file itself is only read;
// AjustaBanco is meant for the copy.
bool TConversaoFirebirdController::CopiaBancos(int edicao, const QString& pasta, const QString& arquivoBanco,
                                               const QString& copiaTrabalho, const QString& arquivoAccess,
                                               const std::function<void(const QString&)>& criaBanco) {
    if (edicao != kEdicaoPrincipal && edicao != kEdicaoMultiplicador) return false;
    if (!QFileInfo::exists(arquivoAccess)) throw EvdErro(QStringLiteral("Arquivo não encontrado: ") + arquivoAccess);
    QString base = pasta;
    if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');
    const QString novo = base + arquivoBanco;
    // An existing target is deleted, with all its data, before the new one is made. If it can't be
    // removed, nothing further is touched.
    if (QFileInfo::exists(novo) && !QFile::remove(novo)) return false;
    // A given criaBanco replaces the whole branch below, so it must leave a database that already
    // has its schema, not just an empty file.
    if (criaBanco) {
        criaBanco(novo);
    } else {
        QString usuario, senha;
        Credenciais(usuario, senha);
        CriaBancoFirebird(novo, usuario, senha);
        TvdConnection conexao(QStringLiteral("mirel-conversao-esquema"));
        conexao.SetConnectionString(QStringLiteral("DbName=") + novo);
        conexao.SetCredenciais(usuario, senha);
        conexao.Open();
        TConfigAtualizacaoBanco config;
        config.aplicaIntegradora = false;
        QString erro;
        TRetornoAtualizacao retorno;
        // The update reports errors through this callback instead of by return value. Each call
        // overwrites the text, so the last message is the one thrown below. The variable is
        // captured by reference and must outlive retorno, hence its place before it.
        retorno.erro = [&erro](const QString& t) { erro = t; };
        retorno.terminaAplicacao = [] {};
        AtualizaBancoRelease(conexao, config, retorno);
        if (!erro.isEmpty()) throw EvdErro(erro);
    }
    // QFile::copy refuses to overwrite, so a working copy left from an earlier run has to go
    // first. This also drops the fixes made on it.
    if (QFileInfo::exists(copiaTrabalho) && !QFile::remove(copiaTrabalho)) return false;
    return QFile::copy(arquivoAccess, copiaTrabalho);
}

void TConversaoFirebirdController::Credenciais(QString& usuario, QString& senha) {
    // An Access configuration describes Jet's user: the Firebird description of the same section gives the target's.
    const IConexaoPtr configurada = ConexaoConfigurada();
    // The system comes from the configured connection, or from the running executable when there
    // is none.
    ISistemaPtr sistema = configurada ? configurada->RetornaSistema() : nullptr;
    if (!sistema) sistema = TFabricaSistema::GetSistemaExecutavel();
    TIniFile ini(CaminhoBDConfig());
    // The Firebird type is asked for explicitly, over the same configuration file, whatever type
    // the configured connection has. If no description results, the user is SYSDBA and the
    // password is empty.
    const IConexaoPtr c = TFabricaConexao::CriaConexao(TvdDBType::vddbtypeFirebird, &ini, sistema);
    usuario = c ? c->RetornaUsuario() : QStringLiteral("SYSDBA");
    senha = c ? c->RetornaSenha() : QString();
}

// The caller owns the returned connection, which is already open. If Open throws, the unique_ptr
// frees the object, so no half-open connection is left behind.
std::unique_ptr<TvdConnection> TConversaoFirebirdController::ConectaFirebird(const QString& caminhoNovoBanco,
                                                                            const QString& nomeConexao) {
    QString usuario, senha;
    Credenciais(usuario, senha);
    auto conexao = std::make_unique<TvdConnection>(nomeConexao);
    conexao->SetConnectionString(QStringLiteral("DbName=") + caminhoNovoBanco);
    conexao->SetCredenciais(usuario, senha);
    conexao->Open();
    return conexao;
}
