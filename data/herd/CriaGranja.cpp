/*
 * Checks the data of a new farm, picks its code and writes the farm with the rows it needs to work
 * from the first day. Farm 0 is the model: settings, checks and goals are copied from its rows,
 * and without it nothing is created. The expected order is ConfereNovaGranja, CodigoNovaGranja,
 * CriaGranja with that code, then DefineGranjaAtualNova to make the farm current in memory.
 * CriaGranja neither commits nor rolls back, so the caller must hold a transaction around it.
 */
#include "data/herd/CriaGranja.h"

#include "core/app/ConfiguracaoIntegradora.h"
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/ConfigImportaUlmbrook.h"
#include "data/herd/mrCustomSQL.h"

#include <QSet>
#include <QSqlQuery>

// The letter is picked by position, so the list must follow the numeric order of the system
// constants: 0 gives "U", 4 gives "T". Outside 0 to 4 the result is empty.
QString LetraSistemaNovaGranja(int sistema) {
    static const char* letras[] = {"U", "D", "C", "H", "T"};
    return sistema >= 0 && sistema < 5 ? QString::fromLatin1(letras[sistema]) : QString();
}

// The phase states for a chosen production system, one per phase position. An unknown or
// unselected system leaves them all `livre`.
std::array<TEstadoFaseNovaGranja, TotalFasesNovaGranja> EstadoFasesSistema(int sistema) {
    using E = TEstadoFaseNovaGranja;
    // The rows below are positional: a phase added or moved in the enumeration shifts the meaning
    // of each of them.
    const E sim{true, true}, livre{true, false}, fora{false, false};
    switch (sistema) {
    case SistemaUPL: return {sim, livre, sim, fora, fora};
    case SistemaUPLDesmameSegregado: return {sim, fora, fora, fora, fora};
    case SistemaCicloCompleto: return {sim, livre, sim, livre, sim};
    case SistemaCrechario: return {fora, fora, sim, fora, fora};
    case SistemaTerminacao: return {fora, fora, livre, livre, sim};
    default: return {livre, livre, livre, livre, livre};
    }
}

// Phases that a system cannot do without. UPL and the complete cycle do not require the nursery
// here, because the pre-nursery may take its place; ConfereNovaGranja checks that pair instead.
bool FaseObrigatoriaSistema(int sistema, int fase) {
    switch (fase) {
    case FaseReproducao:
        return sistema == SistemaNenhum || sistema == SistemaUPL || sistema == SistemaUPLDesmameSegregado ||
               sistema == SistemaCicloCompleto;
    // Only a nursery farm depends on this phase by itself.
    case FaseCreche: return sistema == SistemaCrechario;
    case FaseTerminacao: return sistema == SistemaCicloCompleto || sistema == SistemaTerminacao;
    default: return false;
    }
}

namespace {
// Answers from the first row alone, so the statements passed in select a constant.
bool existe(TvdConnection& c, const QString& sql) { return c.Executa(sql).next(); }

// Farm 0 is the row that copiaDaGranja0 reads from.
bool temGranjaModelo(TvdConnection& c) { return existe(c, QStringLiteral("SELECT 1 FROM emrEmpresa WHERE cdEmpresa = 0")); }

// One text for both places that can meet a missing model: the check before and the creation
// itself.
QString semModelo() {
    return Traduz(QStringLiteral("A granja modelo (código 0) não existe neste banco de dados. A nova granja não pode ser criada."));
}

// Comes with its quotes, ready to be a SELECT expression; the globals set in DefineGranjaAtualNova
// take the bare letter instead.
QString flag(bool marcado) { return marcado ? QStringLiteral("'S'") : QStringLiteral("'N'"); }

// Firebird keeps unquoted names in upper case and pads them in its system tables, hence the
// upper-cased table name and the TRIM. The names return in upper case, so callers must compare
// that way.
QSet<QString> colunasTabela(TvdConnection& c, const QString& tabela) {
    QSqlQuery q = c.Executa(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ") +
                            TextoSQL(tabela.toUpper()));
    QSet<QString> r;
    while (q.next()) r.insert(q.value(0).toString().toUpper());
    return r;
}

// INSERT ... SELECT from farm 0's row: the given columns with their expressions, then the
// copied ones as they stand (a column this database lacks is left out).
void copiaDaGranja0(TvdConnection& c, const QString& tabela, const QList<QPair<QString, QString>>& valores,
                    const QStringList& copiadas, const QString& expressaoCopia = QStringLiteral("%1")) {
    // Read from the database on each call, since databases may differ in the columns they have.
    const QSet<QString> existentes = colunasTabela(c, tabela);
    QStringList colunas, selecao;
    // These columns are not checked against the database: one that is missing makes the insert
    // fail, while a missing copied column is skipped. The values go in as SQL expressions, so
    // texts must arrive already quoted.
    for (const auto& [coluna, valor] : valores) {
        colunas << ExigeIdentificadorSQL(coluna);
        selecao << valor;
    }
    for (const QString& coluna : copiadas) {
        // Skipping the name here leaves it out of both lists, which must stay the same length and
        // in the same order.
        if (!existentes.contains(coluna.toUpper())) continue;
        colunas << ExigeIdentificadorSQL(coluna);
        // The pattern wraps each copied column. The goals pass "COALESCE(%1, 0)", so an empty
        // GPD_T in the model becomes 0; their colour columns are given as plain values instead and
        // keep a NULL.
        selecao << expressaoCopia.arg(coluna);
    }
    // Reads and writes the same table, which works because only the row of farm 0 is selected. If
    // farm 0 has no row in that table, the insert adds nothing and raises no error. The three
    // texts are filled in by one arg call, so a "%1" inside a farm name is not replaced in turn.
    c.ExecutaComando(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE cdEmpresa = 0")
                         .arg(ExigeIdentificadorSQL(tabela), colunas.join(QStringLiteral(", ")), selecao.join(QStringLiteral(", "))),
                     QStringLiteral("CriaGranja"));
}

// Returns SQL text, not a number: the key is drawn when the insert runs. AlcancaMaiorChave is
// called earlier, while the column list is still being built, and uses the same query, so no open
// result may be on it. The sequence must be named SEQ_ plus the table's name.
QString chaveGerada(TvdQuery& q, const QString& tabela, const QString& campo) {
    mrSQLFirebird.AlcancaMaiorChave(q, tabela, campo);
    return QStringLiteral("GEN_ID(SEQ_%1, 1)").arg(ExigeIdentificadorSQL(tabela).toUpper());
}
}  // namespace

// Returns the first refusal as a message with the name of the form field it concerns; an empty
// result accepts the farm. The tests go from what the user typed to the state of the database.
// CriaGranja repeats only the test for the model, so the others must have passed before it is
// called.
TRecusaNovaGranja ConfereNovaGranja(TvdConnection& conexao, const TNovaGranja& granja) {
    // Trimmed as CriaGranja does, so the name compared is the name that will be stored.
    const QString nome = granja.nome.trimmed();
    if (nome.isEmpty())
        return {Traduz(QStringLiteral("O campo \"%p\" deve ser preenchido.")).replace(QStringLiteral("%p"), Traduz(QStringLiteral("Nome da granja"))),
                QStringLiteral("edGranja")};
    // Compares with every farm in the table, the model included.
    if (existe(conexao, QStringLiteral("SELECT 1 FROM emrEmpresa WHERE nmEmpresa = ") + TextoSQL(nome)))
        return {Traduz(QStringLiteral("Já existe uma granja cadastrada com o nome \"%p\".")).replace(QStringLiteral("%p"), nome),
                QStringLiteral("edGranja")};
    // Relies on the valid systems being consecutive; SistemaNenhum falls outside and is refused.
    if (granja.sistema < SistemaUPL || granja.sistema > SistemaTerminacao)
        return {Traduz(QStringLiteral("Você deve selecionar o sistema de produção de sua granja.")), QStringLiteral("raSPS")};
    // These systems need a phase for the weaned piglets, and either of the two is enough.
    // SistemaUPLDesmameSegregado is not asked for one.
    if ((granja.sistema == SistemaUPL || granja.sistema == SistemaCicloCompleto) && !granja.fases[FasePreCreche] &&
        !granja.fases[FaseCreche])
        return {Traduz(QStringLiteral("O campo \"%p\" deve ser selecionado."))
                    .replace(QStringLiteral("%p"), Traduz(QStringLiteral("Pré-Creche ou Creche (que indica a fase de desmame)"))),
                QStringLiteral("ckPreCreche")};
    // Tested last, so a user first gets the messages about fields that can be corrected on the
    // form.
    if (!temGranjaModelo(conexao)) return {semModelo(), QStringLiteral("edGranja")};
    return {};
}

// Draws numbers until one is positive and not in use. With the generator at 3 and farms 4 and 5
// already stored, it draws 4, 5 and then returns 6. Generators stand outside transactions in
// Firebird, so a number drawn for a farm that is then given up is not handed out again.
int CodigoNovaGranja(TvdConnection& conexao) {
    // The generator may lag behind codes written by hand or by a conversion.
    int cd = 0;
    do {
        QSqlQuery q = conexao.Executa(QStringLiteral("SELECT GEN_ID(SEQ_EMREMPRESA, 1) FROM RDB$DATABASE"));
        cd = q.next() ? q.value(0).toInt() : 0;
    } while (cd <= 0 || existe(conexao, QStringLiteral("SELECT 1 FROM emrEmpresa WHERE cdEmpresa = ") + QString::number(cd)));
    return cd;
}

// Each block depends on the farm row written first, because later statements select from
// emrEmpresa or refer to the code. The code must be above 0 and unused. Any exception leaves the
// rows written so far in the caller's transaction, to be rolled back there.
void CriaGranja(TvdConnection& conexao, const TNovaGranja& granja, int codigo, const TProgressoDados& progresso) {
    // Checked again before the first write, because copying from a missing row would insert
    // nothing and the later steps would go on without a farm.
    if (!temGranjaModelo(conexao)) throw EvdErro(semModelo());
    // Reports one finished step and stops the creation when the progress callback answers false.
    // The exception carries no message for the user, but it still has to reach the code that
    // undoes the transaction.
    const auto passo = [&] {
        if (!progresso.Avanca()) throw EAbortSilencioso();
    };
    // The code as statement text, used as the farm key in each block below.
    const QString cd = QString::number(codigo);
    const QString nome = granja.nome.trimmed();
    // The phases as the user left them. Reproduction and maternity have a single choice, so
    // f[FaseReproducao] fills both columns.
    const auto& f = granja.fases;
    TvdQuery q(&conexao);

    // 2. the farm: name, system and phases of its own, every other setting copied from farm 0
    copiaDaGranja0(conexao, QStringLiteral("emrEmpresa"),
                   {{QStringLiteral("cdEmpresa"), cd},
                    {QStringLiteral("nmEmpresa"), TextoSQL(nome)},
                    {QStringLiteral("flSPS"), TextoSQL(LetraSistemaNovaGranja(granja.sistema))},
                    {QStringLiteral("flReproducao"), flag(f[FaseReproducao])},
                    {QStringLiteral("flMaternidade"), flag(f[FaseReproducao])},
                    {QStringLiteral("flPreCreche"), flag(f[FasePreCreche])},
                    {QStringLiteral("flCreche"), flag(f[FaseCreche])},
                    {QStringLiteral("flRecria"), flag(f[FaseRecria])},
                    {QStringLiteral("flTerminacao"), flag(f[FaseTerminacao])}},
                   {QStringLiteral("flId1"), QStringLiteral("flId2"), QStringLiteral("flPesoMatriz"),
                    QStringLiteral("flEspessuraToucinhoMatriz"), QStringLiteral("flNome1"), QStringLiteral("flNome2"),
                    QStringLiteral("flNome3"), QStringLiteral("flNome4"), QStringLiteral("flCalendario"), QStringLiteral("flHospital"),
                    QStringLiteral("flNuMontas"), QStringLiteral("flNuIntervaloMontas"), QStringLiteral("flFuncHora"),
                    QStringLiteral("flProducaoRacaoPeloConsumo"), QStringLiteral("flConsumoRacaoPelaCompra"),
                    QStringLiteral("flConsumoVacinaPelaCompra"), QStringLiteral("flConsumoMaterialPelaCompra"),
                    QStringLiteral("flCoberturaLactacao"), QStringLiteral("flParticipaRanking"), QStringLiteral("flLocalizacao"),
                    QStringLiteral("flPesoLeitoesParto"), QStringLiteral("flPesoLeitoesDesmame"), QStringLiteral("flDigitacaoMatriz"),
                    QStringLiteral("flVendeVacinaMedicamento"), QStringLiteral("flVendeMaterial"), QStringLiteral("flSemana1Ano"),
                    QStringLiteral("flInicioSemana"), QStringLiteral("flScoreCorporalMatriz"), QStringLiteral("flLoteDesmSemana"),
                    QStringLiteral("flLoteDesmTipo"), QStringLiteral("flLoteDesmAno"), QStringLiteral("flControleMaternidade"),
                    QStringLiteral("flLeitoesBaixaViabilidade")});
    // From here on the farm's row exists, which the steps that join with emrEmpresa need.
    passo();
    // 3. report and graph settings
    mrSQLFirebird.SQLInsert(q, QStringLiteral("evdConfigRelGraf"),
                            {{QStringLiteral("cdConfigRelGraf"), chaveGerada(q, QStringLiteral("evdConfigRelGraf"), QStringLiteral("cdConfigRelGraf"))},
                             {QStringLiteral("cdEmpresa"), cd},
                             {QStringLiteral("flEsquemaCor"), QStringLiteral("'C'")},
                             {QStringLiteral("CorSerie1"), QStringLiteral("'-1'")},
                             {QStringLiteral("CorSerie2"), QStringLiteral("'-1'")},
                             {QStringLiteral("CorSerie3"), QStringLiteral("'-1'")},
                             {QStringLiteral("GraficoLeft"), QStringLiteral("-1")},
                             {QStringLiteral("GraficoTop"), QStringLiteral("-1")},
                             {QStringLiteral("GraficoWidth"), QStringLiteral("-1")},
                             {QStringLiteral("GraficoHeight"), QStringLiteral("-1")},
                             {QStringLiteral("flImprimeRascunho"), QStringLiteral("'N'")}});
    passo();
    // 4. form fields
    mrSQLFirebird.CopiaCamposFormularioGranja(q, cd);
    passo();
    // 5. sale percentages, and the cooperative's import settings
    for (const char* tipo : {"P", "V", "M", "R"})
        mrSQLFirebird.SQLInsert(q, QStringLiteral("emrPercentualVenda"),
                                {{QStringLiteral("cdEmpresa"), cd},
                                 {QStringLiteral("cdPercentualVenda"), cd},
                                 {QStringLiteral("flTipoCalculo"), QStringLiteral("'C'")},
                                 {QStringLiteral("percentual"), QStringLiteral("0")},
                                 {QStringLiteral("flTipo"), TextoSQL(QString::fromLatin1(tipo))}});
    // Compared trimmed and in upper case, so the spelling of the stored name does not matter. For
    // other integrators both inserts are skipped.
    if (LeConfiguracaoIntegradora(conexao, true).nmIntegradora.trimmed().toUpper() == QLatin1String("ULMBROOK")) {
        // May be empty when no user is set, for instance outside a login; the column then gets
        // NULL.
        const QString usuario = vdAplicacao.GetcdUsuario().trimmed();
        // The sequence name here is shorter than SEQ_ plus the table name, so chaveGerada could
        // not build it.
        mrSQLFirebird.SQLInsert(q, QStringLiteral("ecusUlmbrookFiltroFinanceiro"),
                                {{QStringLiteral("cdFiltroFinanceiro"), QStringLiteral("GEN_ID(SEQ_ECUSULMBROOKFILTROFIN, 1)")},
                                 {QStringLiteral("cdEmpresa"), cd},
                                 {QStringLiteral("cdUsuario"), usuario.isEmpty() ? QStringLiteral("NULL") : TmrCustomSQL::CodigoSQL(usuario)}});
        // Needs the farm's row, as its statement selects from emrEmpresa. It adds nothing if the
        // farm already has settings. The code must be above 0: with 0 it would drop the farm
        // filter and serve all farms without a row.
        CriaConfigImportaUlmbrook(conexao, codigo);
    }
    passo();
    // 6. the farm checks
    copiaDaGranja0(conexao, QStringLiteral("emrChecagensGranja"),
                   {{QStringLiteral("cdChecagensGranja"), chaveGerada(q, QStringLiteral("emrChecagensGranja"), QStringLiteral("cdChecagensGranja"))},
                    {QStringLiteral("cdEmpresa"), cd},
                    {QStringLiteral("nuDiasDescartado"), QStringLiteral("COALESCE(nuDiasDescartado, 0)")}},
                   {QStringLiteral("flMarras"), QStringLiteral("flVazias"), QStringLiteral("flGestantes"), QStringLiteral("flLactantes"),
                    QStringLiteral("flDescartadas"), QStringLiteral("flDescartados"), QStringLiteral("flSaidaLotes"),
                    QStringLiteral("flEstoqueIngrediente"), QStringLiteral("flEstoqueRacao"), QStringLiteral("IdadeMarra"),
                    QStringLiteral("nuDiasVazia"), QStringLiteral("nuDiasGestante"), QStringLiteral("nuDiasLactante"),
                    QStringLiteral("nuDiasDescartada"), QStringLiteral("nuDiasSaidaLote")});
    passo();
    // 7. the data-collection sheet options
    mrSQLFirebird.SQLInsert(q, QStringLiteral("emrFormularioINI"),
                            {{QStringLiteral("cdFormularioINI"), chaveGerada(q, QStringLiteral("emrFormularioINI"), QStringLiteral("cdFormularioINI"))},
                             {QStringLiteral("cdEmpresa"), cd},
                             {QStringLiteral("nuOpcaoQtdeLinhas"), QStringLiteral("0")},
                             {QStringLiteral("nuModeloCioLeitoa"), QStringLiteral("0")},
                             {QStringLiteral("flRodapeTiposRacao"), QStringLiteral("'S'")},
                             {QStringLiteral("flImprimirLinhaExemplo"), QStringLiteral("'S'")},
                             {QStringLiteral("flPreenchimentoAutomatico"), QStringLiteral("'N'")},
                             {QStringLiteral("flConsiderarDoadora"), QStringLiteral("'N'")}});
    passo();
    // 8. the goals; a goal the model leaves empty is 0
    copiaDaGranja0(conexao, QStringLiteral("emrMetaSuino"),
                   {{QStringLiteral("cdMetaSuino"), chaveGerada(q, QStringLiteral("emrMetaSuino"), QStringLiteral("cdMetaSuino"))},
                    {QStringLiteral("cdEmpresa"), cd},
                    {QStringLiteral("flUtilizaCorMetaMirel"), QStringLiteral("flUtilizaCorMetaMirel")},
                    {QStringLiteral("CorAcimaMeta"), QStringLiteral("CorAcimaMeta")},
                    {QStringLiteral("CorAbaixoMeta"), QStringLiteral("CorAbaixoMeta")}},
                   {QStringLiteral("peRepeticaoCio_R"),     QStringLiteral("peAborto_R"),           QStringLiteral("peParicao_R"),
                    QStringLiteral("peMortalidade_R"),      QStringLiteral("peReposicao_R"),        QStringLiteral("PartoFemeaAno_R"),
                    QStringLiteral("DesmamadoFemeaAno_R"),  QStringLiteral("IDCio_R"),              QStringLiteral("IDCobertura_R"),
                    QStringLiteral("DNP_R"),                QStringLiteral("DiasGestacao_R"),       QStringLiteral("DiasLactacao_R"),
                    QStringLiteral("IdadeSelecaoLeitoa_R"), QStringLiteral("IdadeCoberturaLeitoa_R"), QStringLiteral("TempoMachoGranja_R"),
                    QStringLiteral("nuCoberturaSemana_R"),  QStringLiteral("peFemeaCoberta_R"),     QStringLiteral("TotalNascido_M"),
                    QStringLiteral("TotalNascidoVivo_M"),   QStringLiteral("peNatimorto_M"),        QStringLiteral("peMumificado_M"),
                    QStringLiteral("peMortoAoNascer_M"),    QStringLiteral("GPD_M"),                QStringLiteral("IdadeDesmame_M"),
                    QStringLiteral("TotalDesmamado_M"),     QStringLiteral("PesoLeitaoNascimento_M"), QStringLiteral("PesoLeitaoDesmame_M"),
                    QStringLiteral("peMortalidade_M"),      QStringLiteral("peMortalidade_PC"),     QStringLiteral("IdadeSaida_PC"),
                    QStringLiteral("PesoSaida_PC"),         QStringLiteral("GPD_PC"),               QStringLiteral("Conversao_PC"),
                    QStringLiteral("peMortalidade_C"),      QStringLiteral("IdadeSaida_C"),         QStringLiteral("PesoSaida_C"),
                    QStringLiteral("GPD_C"),                QStringLiteral("Conversao_C"),          QStringLiteral("peTipificacao_C"),
                    QStringLiteral("peMortalidade_RC"),     QStringLiteral("IdadeSaida_RC"),        QStringLiteral("PesoSaida_RC"),
                    QStringLiteral("GPD_RC"),               QStringLiteral("Conversao_RC"),         QStringLiteral("peMortalidade_T"),
                    QStringLiteral("IdadeSaida_T"),         QStringLiteral("PesoSaida_T"),          QStringLiteral("GPD_T"),
                    QStringLiteral("Conversao_T"),          QStringLiteral("peTipificacao_T"),      QStringLiteral("peBonificacao_T"),
                    QStringLiteral("GPDAcumulado_PC"),      QStringLiteral("ConversaoAcumulada_PC"), QStringLiteral("GPDAcumulado_C"),
                    QStringLiteral("ConversaoAcumulada_C"), QStringLiteral("GPDAcumulado_RC"),      QStringLiteral("ConversaoAcumulada_RC"),
                    QStringLiteral("peBonificacao_C"),      QStringLiteral("nuLeitoesVendidos_PC"), QStringLiteral("nuLeitoesVendidos_C"),
                    QStringLiteral("nuLeitoesVendidos_RC"), QStringLiteral("nuLeitoesVendidos_T"),  QStringLiteral("ConversaoAcumulada_T"),
                    QStringLiteral("GPDAcumulado_T")},
                   QStringLiteral("COALESCE(%1, 0)"));
    passo();
    // 9. growth tables
    mrSQLFirebird.CopiaTabelaCrescimentoGranja(q, cd);
    passo();
    // A second growth table, copied apart from the first and reported as a step of its own.
    mrSQLFirebird.CopiaTabelaCrescimentoDiaGranja(q, cd);
    passo();
    // 10. the hospital's lot and room; 11. those of the discarded animals
    const QString hospital = QString::number(5 - 6 * codigo);
    // Both numbers are calculated from the farm code, not drawn from a sequence, and are negative
    // for codes from 1 up. Farm 1 gets -1 for the hospital and -2001 here; farm 2 gets -7 and
    // -2002. Code that looks for these lots must use the same formulas.
    const QString desclassificados = QString::number(-2000 - codigo);
    // The systems without a finishing phase. For them the lot of discarded animals starts with
    // situation '7' instead of '0'; the hospital lot gets '0' in every system.
    const bool semEngorda = granja.sistema == SistemaUPL || granja.sistema == SistemaUPLDesmameSegregado ||
                            granja.sistema == SistemaCrechario;
    for (const auto& [lote, nomeLote, situacao, fase] :
         {std::tuple{hospital, QStringLiteral("Hospital"), QStringLiteral("'0'"), QStringLiteral("9")},
          std::tuple{desclassificados, QStringLiteral("Desclassificados"), semEngorda ? QStringLiteral("'7'") : QStringLiteral("'0'"),
                     QStringLiteral("7")}}) {
        // The lot and its room share one number and one name, so either can be found from the
        // other. Only the room carries the phase, 9 for the hospital and 7 for the discarded
        // animals.
        mrSQLFirebird.SQLInsert(q, QStringLiteral("emrLote"),
                                {{QStringLiteral("cdLote"), lote},
                                 {QStringLiteral("cdEmpresa"), cd},
                                 {QStringLiteral("nmLote"), TextoSQL(nomeLote)},
                                 {QStringLiteral("flSituacao"), situacao}});
        mrSQLFirebird.SQLInsert(q, QStringLiteral("emrSala"),
                                {{QStringLiteral("cdSala"), lote},
                                 {QStringLiteral("nuSala"), QStringLiteral("0")},
                                 {QStringLiteral("cdEmpresa"), cd},
                                 {QStringLiteral("nmSala"), TextoSQL(nomeLote)},
                                 {QStringLiteral("cdFase"), fase}});
        // Inside the loop, so the two pairs count as two steps.
        passo();
    }
    // 12. work schedule, then the feed mill (it reports its own steps)
    mrSQLFirebird.CopiaPlanilhaTrabalhoGranja(q, cd);
    passo();
    // Gets the caller's callback directly, and therefore no passo() follows it; adding one would
    // report a step too many.
    mrSQLFirebird.CopiaTiposRacaoGranja(q, cd, {nullptr, progresso.avanca});
    // 13. minimum stocks
    InsereEstoqueMinimoEmpresa(q, cd, QStringLiteral("emrEmpresa"), QStringLiteral("emrEstoqueMinimoVacina"),
                                             QStringLiteral("emrVacina"), QStringLiteral("cdVacina"));
    // Same statement as for the vaccines, with the material's tables and key. Both inserts
    // together count as one step.
    InsereEstoqueMinimoEmpresa(q, cd, QStringLiteral("emrEmpresa"), QStringLiteral("emrEstoqueMinimoMaterial"),
                                             QStringLiteral("emrMaterial"), QStringLiteral("cdMaterial"));
    passo();
    // 14. opening stocks
    mrSQLFirebird.InsereLancamentoInicialVacina(q, cd);
    passo();
    mrSQLFirebird.InsereLancamentoInicialMaterial(q, cd);
    passo();
    // 15. account shares and report settings
    mrSQLFirebird.InsereRateioGranja(q, cd);
    passo();
    mrSQLFirebird.CopiaConfigRelatoriosGranja(q, cd);
    passo();
    // 16. the users' access to the farm
    mrSQLFirebird.InsereAcessoGranjas(q, cd);
    passo();
    // 17. the customer's exports, when any farm has them
    for (const QString coluna : {QStringLiteral("flUtilizaEnqueteNorvia"), QStringLiteral("flUtilizaExportadorNorviaQalvi")})
        conexao.ExecutaComando(QStringLiteral("UPDATE emrEmpresa SET %1 = 'S' WHERE cdEmpresa = %2 AND EXISTS "
                                              "(SELECT 1 FROM emrEmpresa WHERE %1 = 'S')")
                                   .arg(coluna, cd),
                               QStringLiteral("CriaGranja"));
    // The two export flags are not among the columns copied from farm 0. Each is set on its own,
    // and only if some farm already has it at 'S'; otherwise the new farm keeps what its insert
    // left there.
    passo();
}

// Gives one farm a minimum stock of 0 for every item of a table. The join has no condition between
// item and farm, so 40 vaccines and one farm give 40 rows. A code that is not in the company table
// gives none. Existing rows are not looked for, so it is meant to run once for a farm.
void InsereEstoqueMinimoEmpresa(TvdQuery& query, const QString& cdEmpresa, const QString& tabelaEmpresa,
                                const QString& tabelaEstoque, const QString& tabelaItem, const QString& campoChave) {
    // The item table and the stock table must both call the key by this name. Table and column
    // names cannot be bound as parameters, so each passes through ExigeIdentificadorSQL before it
    // enters the text.
    const QString chave = ExigeIdentificadorSQL(campoChave);
    query.Close();
    query.SQL() = QStringList{QStringLiteral("INSERT INTO ") + ExigeIdentificadorSQL(tabelaEstoque) + QStringLiteral(" (") + chave +
                                           QStringLiteral(", cdEmpresa, qtEstoqueMinimo)"),
                                       QStringLiteral("SELECT I.") + chave + QStringLiteral(", E.cdEmpresa, 0"),
                                       QStringLiteral("FROM ") + ExigeIdentificadorSQL(tabelaItem) + QStringLiteral(" I, ") +
                                           ExigeIdentificadorSQL(tabelaEmpresa) + QStringLiteral(" E"),
                                       QStringLiteral("WHERE E.cdEmpresa = ") + TmrCustomSQL::CodigoSQL(cdEmpresa)};
    query.ExecSQL();
}

// Changes memory only and reads nothing back, so call it once the creation has succeeded. It sets
// the system, the phases, the code and the name; the other settings in ContextoGranja stay those
// of the farm that was current before.
void DefineGranjaAtualNova(const TNovaGranja& granja, int codigo) {
    const auto s = [](bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); };
    ContextoGranja.flSPS = LetraSistemaNovaGranja(granja.sistema);
    ContextoGranja.flReproducao = s(granja.fases[FaseReproducao]);
    // Follows the reproduction choice, as the flMaternidade column does in CriaGranja; the two
    // places must change together.
    ContextoGranja.flMaternidade = s(granja.fases[FaseReproducao]);
    ContextoGranja.flPreCreche = s(granja.fases[FasePreCreche]);
    ContextoGranja.flCreche = s(granja.fases[FaseCreche]);
    ContextoGranja.flRecria = s(granja.fases[FaseRecria]);
    ContextoGranja.flTerminacao = s(granja.fases[FaseTerminacao]);
    vdAplicacao.SetEmpresa(QString::number(codigo));
    // Trimmed like the stored name, so the name shown matches the database.
    vdAplicacao.SetNomeEmpresa(granja.nome.trimmed());
}
