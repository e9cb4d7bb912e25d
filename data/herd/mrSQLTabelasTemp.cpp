// Declaration of every work table of the product. A table is written here as a compact
// column list ("name1,name2 type; ..."), turned into the column texts of the connected
// database and registered under its logical name with its indexes and numbered column;
// it is created on first use.
//
// Types: i integer, bi big integer, si small integer, f float, n numeric(18,5), n3 numeric(18,3), d date, dt date-time,
// a auto-number, sN text(N), mN long text(N); "=v" gives a default.
// Indexes: "col1,col2" separated by ";"; "!u" unique, "!d" descending.
#include "data/herd/mrCustomSQL.h"
#include "data/herd/TabelasQalvi.h"

#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/db/vdDataModule.h"
#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"

#include <optional>

namespace {

using F = TvdTipoCampo;

// Holds what a column code says beyond its type. For numeric codes tamanho is the precision and
// escala the decimals; codes without a size leave both at 0.
struct TipoColuna {
    F tipo;
    int tamanho = 0;
    int escala = 0;
};

// Turns one type code of the compact lists into a field type. Whole codes are compared first, then
// the letter-plus-number forms: "s100" gives a string of 100. Matching is case-sensitive.
TipoColuna tipoDoCodigo(const QString& codigo) {
    if (codigo == QLatin1String("i")) return {F::ftInteger};
    // The small integer is carried as ftBytes, so getSQLColuna has to go on reading that type as
    // the small integer column.
    if (codigo == QLatin1String("si")) return {F::ftBytes};
    if (codigo == QLatin1String("f")) return {F::ftFloat};
    if (codigo == QLatin1String("bi")) return {F::ftLargeint};
    // The values are in field order, size and then scale, whereas getSQLColuna takes the scale
    // before the size. Calls therefore pass t.escala first.
    if (codigo == QLatin1String("n")) return {F::ftCurrency, 18, 5};
    if (codigo == QLatin1String("n3")) return {F::ftCurrency, 18, 3};
    if (codigo == QLatin1String("d")) return {F::ftDate};
    if (codigo == QLatin1String("dt")) return {F::ftDateTime};
    if (codigo == QLatin1String("a")) return {F::ftAutoInc};
    // toInt sets this, and a bare "s" or "sx" leaves it false, so such a code falls through to the
    // exception instead of becoming a text of length 0.
    bool ok = false;
    if (codigo.startsWith(QLatin1Char('s'))) {
        const int n = codigo.mid(1).toInt(&ok);
        if (ok) return {F::ftString, n};
    }
    // The number after the letter is kept as the length here too: "m1024" gives a memo with
    // tamanho 1024.
    if (codigo.startsWith(QLatin1Char('m'))) {
        const int n = codigo.mid(1).toInt(&ok);
        if (ok) return {F::ftMemo, n};
    }
    // A mistyped code stops the registration here, with the code in the message, instead of
    // reaching the database as a wrong column.
    throw EvdErro(QStringLiteral("Tipo de coluna desconhecido: \"%1\".").arg(codigo));
}

}  // namespace

// Registers one table from its compact description.
static void declara(TmrCustomSQL& s, const QString& tabela, const QString& colunas, const QString& indices = {},
                    const QString& sequencia = {}, TFimLinhasTabTemp fimLinhas = TFimLinhasTabTemp::Conexao) {
    // Holds one finished column text per column, in the order of the compact list, which is the
    // order the table is registered with.
    QStringList definicoes;
    // Empty groups are skipped, so joined fragments may leave ";;" between them, as
    // blocoDesempenho does when an insertion is empty. A group made of spaces is not empty and
    // fails the size test below.
    for (const QString& grupo : colunas.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // simplified() trims the group and folds runs of spaces, so exactly one space may remain,
        // between the names and the type. "a,b i" gives two parts; "a, b i" gives three and is
        // rejected.
        const QStringList partes = grupo.simplified().split(QLatin1Char(' '));
        if (partes.size() != 2) throw EvdErro(QStringLiteral("Coluna mal descrita em %1: \"%2\".").arg(tabela, grupo));
        QString codigo = partes[1];
        QString padrao;
        // The first "=" parts the type from its default: "i=1" becomes code "i" with default "1".
        // A default cannot hold a space or a semicolon, since both have already been used to split
        // the text.
        const int igual = codigo.indexOf(QLatin1Char('='));
        if (igual >= 0) {
            padrao = codigo.mid(igual + 1);
            codigo = codigo.left(igual);
        }
        const TipoColuna t = tipoDoCodigo(codigo);
        // Each name in the group gets the same type, size and default. Empty names are skipped, so
        // a stray comma adds no column.
        for (const QString& nome : partes[0].split(QLatin1Char(','), Qt::SkipEmptyParts))
            definicoes << s.getSQLColuna(nome, t.tipo, false, true, padrao, t.escala, t.tamanho);
    }
    // The table is registered before its sequence and indexes, which refer to it by the same
    // logical name.
    s.RegistraTabelaTemporaria(tabela, definicoes, fimLinhas);
    // A table that names no column here gets no sequence registered, even if one of its columns
    // has the auto-number type.
    if (!sequencia.isEmpty()) s.RegistraSequenceTemporaria(tabela, sequencia);
    // Semicolons part indexes and commas part the columns inside one: "cdContador;Data" makes two
    // indexes, "cdEmpresa,Data" makes one on two columns.
    for (const QString& indice : indices.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        QString cols = indice.trimmed();
        bool unico = false, descendente = false;
        // Marks are taken off from the right until none is left, so "x!u!d" yields d, then u, then
        // the column x. They apply to the whole index: "Data,Prioridade!d" is descending on both
        // columns.
        while (cols.contains(QLatin1Char('!'))) {
            const int p = cols.lastIndexOf(QLatin1Char('!'));
            const QString marca = cols.mid(p + 1);
            unico |= marca == QLatin1String("u");
            descendente |= marca == QLatin1String("d");
            cols = cols.left(p);
        }
        cols.replace(QLatin1Char(','), QStringLiteral(", "));
        // The fourth argument means ascending, hence the negation. Uniqueness travels as the text
        // "U", and an empty text asks for a plain index.
        s.RegistraIndiceTemporario(tabela, cols, {}, !descendente, unico ? QStringLiteral("U") : QString());
    }
}

// The columns the three lot and phase performance tables share, with each table's own
// insertions after nmFase and after PesoMedioEstimado, and the one exit column that is text.
static QString blocoDesempenho(const QString& aposNmFase, const QString& saidaTexto, const QString& aposPesoMedio) {
    // Builds column text for declara to parse, so semicolons matter. The semicolon that follows
    // the first insertion is written here, and callers pass the insertion without one.
    QString b = QStringLiteral("cdFase i; nmFase s100;") + aposNmFase +
                QStringLiteral(";EntCompra,EntDesmame,EntTransfFase,EntTransfLote,EntTransfHospital,TotalEntradas i;"
                               "DataEntrada dt; DataEntradaF s15; DataNascimento dt; DataNascimentoF s15;"
                               "PesoNasc,IdadeEntrada,PesoEntrada,PesoTotalEntrada,IdadeAtual f;"
                               "SaiMorte,SaiVenda,SaiVendaNormal,SaiVendaDesclassificado,SaiVendaSelecao,SaiVendaParceiro,SaiDoacao,"
                               "SaiAutoConsumo,SaiReposicao,SaiTransfFase,SaiTransfLote,SaiTransfHospital,TotalSaidas i;"
                               "DataSaida dt; DataSaidaF s15; IdadeSaida,PesoSaida,PesoTotalSaida,PesoSaidaVenda f;");
    // Each pass adds a number and its text column, such as Entrada1 as integer and nmEntrada1 as
    // 30 characters.
    for (int i = 1; i <= 4; ++i) b += QStringLiteral("Entrada%1 i; nmEntrada%1 s30;").arg(i);
    // Works like the entries, except that the column whose full name equals saidaTexto becomes
    // text: with "Saida5" the fifth is s30 and the other nine are integers. A name outside Saida1
    // to Saida10 would leave them all integers.
    for (int i = 1; i <= 10; ++i) {
        const QString nome = QStringLiteral("Saida%1").arg(i);
        b += nome + (nome == saidaTexto ? QStringLiteral(" s30;") : QStringLiteral(" i;")) + QStringLiteral("nm") + nome +
             QStringLiteral(" s30;");
    }
    // The text resumes after a closed group, since the loop ended in a semicolon. The second
    // insertion sits between two semicolons, so it may be empty or hold several groups.
    b += QStringLiteral("QuantAnimaisCarcaca,TipifPesoTotal,TipifPesoMedio,TipifPercCarneMagra,TipifPercBonificacao,TipifEspToucinho f;"
                        "nmTipificacao,nmTipifPesoTotal,nmTipifPesoMedio,nmTipifPercCarneMagra,nmTipifPercBonificacao,nmTipifEspToucinho s30;"
                        "Saldo i; GanhoPesoLeitao,DiasFase,PercMortalidade,TotalRacao,RacaoLeitao,ConvAlimentar,GPD,IdadeMeta f;"
                        "nmCampoPesoAosXDias_PE,nmCampoPesoAosXDias_PS,nmCampoConvAosXDias s40; ConvAosXDias f;"
                        "PrevisaoSaidaAux dt; PrevisaoSaida s15; PesoAosXDias_PE,PesoAosXDias_PS,PesoMedioEstimado f;") +
         aposPesoMedio +
         QStringLiteral(";nmCampoAgregacao1,nmCampoAgregacao2,nmCampoAgregacao3,nmCampoEficiencia s30;"
                        "agregacao1,agregacao2,agregacao3,eficiencia f");
    // The block ends without a semicolon. A caller that adds columns after it must begin with one,
    // as DesempenhoFase does, or its first name would run into the last type.
    return b;
}

// Registers the herd's stock and day tables together with the lists behind several screens. It
// mostly records descriptions, but outside declaration-only mode it also recreates EstoqueLote on
// the way.
static void declaraTabelasRebanho(TmrCustomSQL& s) {
    // Flag, Situacao and EstadoReprodutivo are 50 characters wide here and one character in
    // xEstoqueMatriz, so this table can hold words where the other holds codes. cdContador is
    // numbered by its sequence and has an index of its own.
    declara(s, QStringLiteral("xEstoqueMatrizNOVO"),
            QStringLiteral("cdContador a; cdMatriz,Ciclo i; Data dt; Flag s50; Operacao s100; Situacao,EstadoReprodutivo s50;"
                           "Codigo,Prioridade i; flPrimeiraCobertura,flPrimeiraCoberturaMatriz,flDesmameParcial,flMaeDeLeite,"
                           "flOcorrenciaAnterior s1"),
            QStringLiteral("cdContador;Data"), QStringLiteral("cdContador"));
    // One dated row carries both of a sow's states as single characters. The three indexes are
    // separate, so each serves a lookup by number, by date or by sow alone.
    declara(s, QStringLiteral("MatrizSituacaoDia"),
            QStringLiteral("cdAuto a; cdMatriz,Ciclo i; Data dt; flSituacao,flEstadoReprodutivo s1"), QStringLiteral("cdAuto;Data;cdMatriz"),
            QStringLiteral("cdAuto"));
    // Quantidade females of one farm, breed, cycle and state on Data; a sow's own row names her
    // (cdMatriz, her farm the register's) and her days in the state
    declara(s, QStringLiteral("EstoqueDiaADia"),
            QStringLiteral("cdMatriz,Ciclo,cdRaca i; Data dt; flSituacao,flEstadoReprodutivo s1; dias,cdEmpresa i; Quantidade i=1"),
            QStringLiteral("Data"));
    // Quantidade sow-days in a state on their dias-th day in it
    declara(s, QStringLiteral("EstoqueDiasEstado"), QStringLiteral("flEstadoReprodutivo s1; dias i; Quantidade bi"));
    // each farm's own daily sow balances, for the figures grouped by farm (EstoqueMatrizGranjas.h)
    declara(s, QStringLiteral("EstoqueMatrizGranja"),
            QStringLiteral("cdEmpresa i; Data d; SaldoMatrizes,SaldoMarras,SaldoVazias,SaldoGestantes,SaldoLactantes i"),
            QStringLiteral("cdEmpresa,Data"));
    // Each row holds a day and the balances for it, along with the week and group it falls in. The
    // three groups of dates use the plain date type, without a time, so they compare equal by day.
    declara(s, QStringLiteral("Datas"),
            QStringLiteral("Codigo a; cdEmpresa i; Data d; Valor f; MovDiaMatrizes,SaldoMatrizes,SaldoMarras,SaldoVazias,SaldoGestantes,"
                           "SaldoLactantes,Semana,AnoSemana i; DataInicial,DataFinal d; idGrupo,nuGrupo,anoGrupo i; DataInicioGrupo d"),
            QStringLiteral("Codigo;Data;cdEmpresa"), QStringLiteral("Codigo"));
    // Both mean dates are integers here, not date columns, so a reader must convert them before
    // showing them as dates.
    declara(s, QStringLiteral("SemanaMediaPartos"), QStringLiteral("agrupamento,DataMediaCoberturas,DataMediaPartos i"));
    // dtMediaEstoque and qtEstoque default to 0, so a fill may leave them out and work them out
    // later. This registration has to stay ahead of the RecriaTabelaTemp call below, which finds
    // the table by this logical name.
    declara(s, QStringLiteral("EstoqueLote"),
            QStringLiteral("codigo a; cdFase i; dtMovimentacao dt; flTipo s1; evento,relacao s60; qtEntrada,qtSaida i;"
                           "dtMediaNascimento f; dtMediaEstoque f=0; qtEstoque i=0; nmCampo1,vlCampo1 s60"),
            QStringLiteral("codigo;dtMovimentacao"));
    // the lot forms read it from login on
    if (!SoDeclaracaoTabelasTemp()) RecriaTabelaTemp(QStringLiteral("EstoqueLote"));
    // The default belongs to the whole group, so qtOperacao and qtEstoque both start at 0.
    declara(s, QStringLiteral("EstoqueLeitaoFase"),
            QStringLiteral("codigo a; cdFase,ordem i; dtMovimentacao dt; qtOperacao,qtEstoque i=0"), QStringLiteral("cdFase"));
    // The three keys have separate indexes, not a combined one, so each can serve a lookup by
    // farm, lot or phase alone.
    declara(s, QStringLiteral("RacaoEmpresaFaseLote"), QStringLiteral("CDEMPRESA,CDFASE,CDLOTE i; TOTAL,RACAO f"),
            QStringLiteral("cdEmpresa;cdLote;cdFase"));
    // cdAuto is a plain integer here in spite of its name, and no sequence is registered: whatever
    // fills the table must supply the number.
    declara(s, QStringLiteral("EstoqueCustoMaterial"),
            QStringLiteral("cdAuto,cdMaterial i; dtLancamento dt; qtEstoqueDia,qtEstoqueAtual,qtCompra,vlUnitarioCompra,vlCustoAtual f"),
            QStringLiteral("cdMaterial;dtLancamento"));
    // Has the columns of the material table keyed by vaccine, plus relacaoUnidade. cdAuto must be
    // supplied by the fill here as well.
    declara(s, QStringLiteral("EstoqueCustoVacina"),
            QStringLiteral("cdAuto,cdVacina i; dtLancamento dt; qtEstoqueDia,qtEstoqueAtual,qtCompra,vlUnitarioCompra,vlCustoAtual,"
                           "relacaoUnidade f"),
            QStringLiteral("cdVacina;dtLancamento"));
    // Keyed by farrowing and sow together, with the room both as code and as name, so a list can
    // show it without another join. flMarcar holds a one-character mark on the row.
    declara(s, QStringLiteral("LocalizacaoMatriz"),
            QStringLiteral("cdParto,cdMatriz i; Matriz s30; Saldo i; dtMediaNascimento dt; Dias,Ciclo i; flMarcar s1; cdSala i; nmSala s60"));
    // cdEmUso stands in front of the animal so rows of different uses can lie in the same table.
    // Reads and deletes need to filter on it, or they would touch the rows of another use.
    declara(s, QStringLiteral("Vacinacao"),
            QStringLiteral("cdEmUso,cdAnimal i; ID1 s100; nuCiclos i; Situacao,EstadoReprodutivo s30; flMarcar,flPermiteAlteracao s1;"
                           "Dias,cdLote i"));
    // piglets of the multiplier edition offered for vaccination, per screen instance
    declara(s, QStringLiteral("LeitaoMult"), QStringLiteral("cdEmUso,cdLeitao i; flMarcado s1"));
    // Carries cdEmUso like the vaccination list and needs the same filter. The pending item is
    // stored as finished text, with Codigo and Opcao beside it.
    declara(s, QStringLiteral("Pendencias"),
            QStringLiteral("cdEmUso,Codigo,Opcao i; Data dt; Identificacao s100; Pendencia s200; TipoPendencia s30; ForaPendencia s1"));
    // Valor is a number, but ValorUnitario and Quantidade are text, so sums can be taken over
    // Valor without conversion and not over the other two. Ordem keeps the lines of one note in
    // sequence.
    declara(s, QStringLiteral("DetalhamentoNota"),
            QStringLiteral("cdNota i; Ordem si; Tipo s150; Descricao s100; Valor f; ValorUnitario,Quantidade s50"));
    // Most columns come in pairs, a text column with the nm prefix and the column of the same name
    // without it. That lets checks with different details share one layout; the six auxiliary
    // values are all text.
    declara(s, QStringLiteral("ChecagensGranja"),
            QStringLiteral("Operacao s220; Ordem i; nmIdentificacao,Identificacao,nmCampoAuxiliar1,CampoAuxiliar1,nmDias s100; Dias i;"
                           "nmPrevisao s100; Previsao dt; nmCampoAuxiliar2,CampoAuxiliar2,nmCampoAuxiliar3,CampoAuxiliar3,"
                           "nmCampoAuxiliar4,CampoAuxiliar4,nmCampoAuxiliar5,CampoAuxiliar5,nmCampoAuxiliar6,CampoAuxiliar6 s100"));
    // In consolidated mode PreencheEmpresasSelecionadas fills this table. Its insert names these
    // three columns, so a rename has to be made in both places.
    declara(s, QStringLiteral("Empresa"), QStringLiteral("cdEmpresa i; nmEmpresa s100; flSelecionada s1"));
    // the farms offered to the partner integration, numbered in farm order
    declara(s, QStringLiteral("IntegracaoSistemaGranja"), QStringLiteral("cdContador a; cdEmpresa i; nmEmpresa s60; flAtivaIntegracao s1"),
            QStringLiteral("cdContador"), QStringLiteral("cdContador"));
}

// A table of the indices' preparation and its twin whose rows end at the commit, for the callers
// that fill and read it in one transaction (TTabelasDaTransacao).
// (the twin's own indexes where its readers differ from the connection table's)
static void declaraComGemea(TmrCustomSQL& s, const QString& tabela, const QString& colunas, const QString& indices,
                            const std::optional<QString>& indicesGemea = std::nullopt) {
    // The connection table takes declara's default for the life of its rows. Neither call passes a
    // sequence, so a table that needs a numbered column cannot be declared through this helper.
    declara(s, tabela, colunas, indices);
    // The twin has the same columns under the name NomeLogicoDaTransacao derives, so the same fill
    // text suits both. Leaving out indicesGemea repeats the first table's indexes; passing an
    // empty text would give the twin none.
    declara(s, NomeLogicoDaTransacao(tabela), colunas, indicesGemea.value_or(indices), {}, TFimLinhasTabTemp::Transacao);
}

// Registers the helper tables the index calculations join to. Their columns are mostly keys and
// dates, looked up by sow or by covering.
static void declaraAuxiliaresIndices(TmrCustomSQL& s) {
    // The index is not unique, so several rows for one sow are accepted.
    declaraComGemea(s, QStringLiteral("OCioRel"), QStringLiteral("cdMatriz i; dtCioMarra dt; nuCios i"), QStringLiteral("cdMatriz"));
    // The unique index holds the table to one row per covering, so the fill has to group by
    // cdCobertura first. A second row for the same covering would make the insert fail.
    declaraComGemea(s, QStringLiteral("OcoRel"), QStringLiteral("cdCobertura,cdOcorrenciaAux i; dtOcorrenciaMin dt"), QStringLiteral("cdCobertura!u"));
    // Only the indexes the readers' plans use: each one more is kept up to date on every row of
    // the bulk fills (the farm columns are written "+ 0"; no index leads with a cycle).
    declaraComGemea(s, QStringLiteral("DesmameRelatorio"), QStringLiteral("cdEmpresa,cdMatriz,Ciclo,cdDesm i; dtDesm dt"), QStringLiteral("cdDesm;cdMatriz"));
    // The twins read only by the index blocks are looked up by sow and cycle at once.
    declaraComGemea(s, QStringLiteral("DesmAntRel"),
                    QStringLiteral("cdEmpresa,cdMatriz,CicloAux,cdDesmameAnterior i; dtDesmameAnterior dt; cdPartoAnterior i; dtPartoAnterior dt"),
                    QStringLiteral("cdMatriz"), QStringLiteral("cdMatriz,CicloAux"));
    // Keeps sums, not averages: the number weaned, their total weight and their summed ages. A
    // reader can add rows and divide at the end.
    declaraComGemea(s, QStringLiteral("DesmParcialRel"),
                    QStringLiteral("CDCOBERTURA,NUDESMAMADOSPARC i; PESOTOTALDESMAMADOSPARC,SOMAIDADEDESMAMADOSPARC f"), QStringLiteral("CDCOBERTURA"));
    // One text serves CobRelCompleto, its twin and CobRel, so the three keep the same columns in
    // the same order.
    const QString ciclos = QStringLiteral("cdEmpresa,cdMatriz,Ciclo,CicloAnterior,CicloInicial,cdPrimeiraCobertura i; dtPrimeiraCobertura dt;"
                                          "cdUltimaCobCiclo i; dtUltimaCobCiclo,dtDesmameAnterior dt");
    // The fourth argument gives the twin its own index on sow and cycle together, while the
    // connection table is indexed by sow alone.
    declaraComGemea(s, QStringLiteral("CobRelCompleto"), ciclos, QStringLiteral("cdMatriz"), QStringLiteral("cdMatriz,Ciclo"));
    // Declared with declara alone, so CobRel has no twin and its rows are not tied to a
    // transaction.
    declara(s, QStringLiteral("CobRel"), ciclos, QStringLiteral("Ciclo;cdMatriz"));
    // (the sow events' farrowings are looked up by code too)
    declaraComGemea(s, QStringLiteral("PartoRel"), QStringLiteral("Codigo,cdEmpresa,cdMatriz,Ciclo i; dtInicioParto dt"),
                    QStringLiteral("cdMatriz;CODIGO"), QStringLiteral("cdMatriz,Ciclo"));
    // This table and the next three have one shape, a sow and one date, and differ in the date's
    // name. The unique index allows a single row per sow, so each fill must reduce its events to
    // one date before inserting.
    declaraComGemea(s, QStringLiteral("DNPRelAuxC"), QStringLiteral("cdMatriz i; dtCob dt"), QStringLiteral("cdMatriz!u"));
    declaraComGemea(s, QStringLiteral("DNPRelAuxD"), QStringLiteral("cdMatriz i; dtDesm dt"), QStringLiteral("cdMatriz!u"));
    declaraComGemea(s, QStringLiteral("DNPRelAuxP"), QStringLiteral("cdMatriz i; dtParto dt"), QStringLiteral("cdMatriz!u"));
    declaraComGemea(s, QStringLiteral("DNPRelAuxO"), QStringLiteral("cdMatriz i; dtOco dt"), QStringLiteral("cdMatriz!u"));
    // Unlike the one-date tables above, this one takes several rows per sow, each with its own
    // occurrence type and date, so its index on the sow is not unique.
    declaraComGemea(s, QStringLiteral("DNPRelPrincipal"), QStringLiteral("cdMatriz,cdEmpresa,cdTipoOcorrencia i; dtOcorrencia dt"),
                    QStringLiteral("cdMatriz"));
    // Holds nothing but sow codes, and the unique index makes it a set: joining to it filters rows
    // without multiplying them.
    declaraComGemea(s, QStringLiteral("DNPRelAuxS"), QStringLiteral("cdMatriz i"), QStringLiteral("cdMatriz!u"));
}

// Registers the result blocks of the period indices. They start with the same key columns, so a
// reader can join or merge them on farm, year, period, cycle, breed, sow and group.
static void declaraPeriodosIndices(TmrCustomSQL& s) {
    // The text ends in a semicolon so that each table's own columns can follow directly. A column
    // added here appears in every table of this function, twins included.
    const QString chave = QStringLiteral("cdEmpresa,ANO,PERIODO,Ciclo,cdRaca,cdMatriz i; cdGrupo s50;");
    // Shared by the tables below that are declared with a twin; the driver's small blocks pass no
    // index at all.
    const QString indice = QStringLiteral("cdMatriz");
    // Sums such as SomaIDC stand beside their averages such as IDC. Merging several rows calls for
    // the sums, since averages of groups of different size cannot simply be averaged again.
    declaraComGemea(s, QStringLiteral("CoberturasPeriodoRel"),
                    chave + QStringLiteral("nuCoberturas,nuCoberturasIA,nuCoberturasMN,nuCoberturasCG,TotalCoberturasPara7Dias,nuCoberturas7Dias,"
                                           "nuCoberturasAcima7Dias,nuRecoberturas,nuPrimiparasCobertas i; IntervaloEntradaCobertura,"
                                           "IdadePrimeiraCobertura,IDC f; SomaIDC i; IDCEfetivo f; SomaIDCEfetivo,TotalIDCEfetivo i;"
                                           "PesoMatrizCobertura,EspToucinhoMatrizCobertura f; nuMultiplasMontas i; nuMediaMontas f; SomaDiasParadas i"),
                    indice);
    // The suffixes of SOMATIPOOCORRENCIA run from 1 to 4 and then go to 7. Code that builds the
    // column name from a number must not ask for 5 or 6.
    declaraComGemea(s, QStringLiteral("OcorrenciaPeriodoRel"),
                    chave + QStringLiteral("nuAbortos,nuRepCio,nuFalsaPrenhez,nuDescarte,nuMorte,nuTotalPerdasReprod i; SOMAOCORRENCIA,"
                                           "SOMATIPOOCORRENCIA_1,SOMATIPOOCORRENCIA_2,SOMATIPOOCORRENCIA_3,SOMATIPOOCORRENCIA_4,SOMATIPOOCORRENCIA_7 f"),
                    indice);
    // MEDIADURACAOAUX is text of 180 characters among numeric columns, so it cannot be summed
    // directly. The NMCAMPO columns are text too and sit beside the totals, percentages and means
    // whose names they echo.
    declaraComGemea(s, QStringLiteral("PartosPeriodoRel"),
                    chave + QStringLiteral("NUPARTOS i; CICLOMEDIOPARTOS f; TOTALPARTOSCOMDURACAO i; MEDIADURACAOAUX s180;"
                                           "TOTALPARTOSPARAINTERVALO i; SOMAINTERVALOPARTOS,MEDIAINTERVALOENTREPARTOS,PERIODOTOTALGESTACAO,"
                                           "PERIODOMEDIOGESTACAO f; NUPARTOSPREMATUROS,NUTOTALVIVOS,NUTOTALNATIMORTOS,NUTOTALMUMIFICADOS,"
                                           "NUTOTALMORTOSAONASCER,NUTOTALNASCIDOS i; MEDIAVIVOS,MEDIANATIMORTOS,MEDIAMUMIFICADOS,"
                                           "MEDIAMORTOSAONASCER,MEDIATOTALNASCIDOS,PERCVIVOS,PERCNATIMORTOS,PERCMUMIFICADOS,PERCMORTOSAONASCER f;"
                                           "PERCTOTALNASCIDOS i; PESOTOTALNASCIMENTO,PESOMEDIONASCIMENTO,PESOMATRIZPARTO,"
                                           "ESPESSURATOUCINHOMATRIZPARTO f; NMCAMPOSEXOFEMEA,NMCAMPOSEXOMACHO s60; TOTALVIVOSSELECAO,"
                                           "TOTALPARTOSSELECAO,NUFEMEAS,NUMACHOS i; PERCFEMEAS,PERCMACHOS,MEDIAFEMEAS,MEDIAMACHOS f;"
                                           "NMCAMPOESPECIFICOPARTOTOTAL,NMCAMPOESPECIFICOPARTOPERC,NMCAMPOESPECIFICOPARTOMEDIA s60;"
                                           "CAMPOESPECIFICOPARTOTOTAL i; CAMPOESPECIFICOPARTOPERC,CAMPOESPECIFICOPARTOMEDIA f"),
                    indice);
    // Weanings and weaned piglets have separate totals, and NUTOTALDESMAMADOSSEMML is kept next to
    // NUTOTALDESMAMADOS. Choose the divisor that matches the mean being changed.
    declaraComGemea(s, QStringLiteral("DesmamePeriodoRel"),
                    chave + QStringLiteral("NUDESMAMESNULOS,NUDESMAMESMAESDELEITE,NUDESMAMESCOMUNS,NUTOTALDESMAMES,PERCTOTALDESMAMES i;"
                                           "PERCDESMAMESMAESDELEITE,CICLOMEDIODESMAMES f; NULEITOESADESMAMAR,NUTOTALDESMAMADOS,"
                                           "NUTOTALDESMAMADOSSEMML i; MEDIADESMAMADOS,PERCDESMAMADOS f; NUMORTESRELDESMAMES i;"
                                           "MEDIAMORTESRELDESMAMES,PERCMORTESRELDESMAMES,PESOTOTALDESMAMADOS,PESOMEDIODESMAME,"
                                           "SOMAIDADEDESMAMADOS,DIASLACTACAOMATRIZ,SOMADIASLACTACAOMATRIZ f; TOTALDIASLACTACAOMATRIZ i;"
                                           "IDADEMEDIADESMAME,PESOTOTALNASCRELDESMAMES,PESOMEDIONASCRELDESMAMES,PESOMATRIZDESMAME,"
                                           "ESPESSURATOUCINHOMATRIZDESMAME f; NUACERTOESTOQUE i"),
                    indice);
    // Three sums on the common key, left as floats and without any average.
    declaraComGemea(s, QStringLiteral("DNPRel"), chave + QStringLiteral("SomaDNP1,SomaMorte,SomaDescarte f"), indice);
    // the blocks of whole numbers the grouped indices run once (a few rows: no index), filled and
    // read in the driver's one transaction: their rows go with it
    const auto doDriver = TFimLinhasTabTemp::Transacao;
    // The two empty arguments stand for no index and no sequence; they are needed to reach the
    // last parameter. With the transaction setting the rows vanish at the commit, so filling and
    // reading must not have a commit between them.
    declara(s, QStringLiteral("PartosPrevistosRel"), chave + QStringLiteral("nuPartosPrevistos,nuParidasDasCobertas,nuPartosPrevistosAjust i"),
            {}, {}, doDriver);
    // Follows the same transaction rule as the block above, with the common key and a single
    // count.
    declara(s, QStringLiteral("MortesMaternidadeRel"), chave + QStringLiteral("nuMortesMaternidade i"), {}, {}, doDriver);
    // Holds the piglets weaned in the period as one whole number per key, apart from the fuller
    // DesmamePeriodoRel.
    declara(s, QStringLiteral("DesmamadosPeriodoRel"), chave + QStringLiteral("nuDesmamadosPeriodo i"), {}, {}, doDriver);
    // and the period's feed per phase and piglets sold, which every group shows whole
    declara(s, QStringLiteral("ConsumoRacaoRel"),
            chave + QStringLiteral("ConsumoTotalRacao,ConsumoRacaoPlantelReprodutivo,ConsumoRacaoReproducao,ConsumoRacaoFemeasMaternidade,"
                                   "ConsumoRacaoLeitoesMaternidade f"),
            {}, {}, doDriver);
    // Keeps only the weight sold. The value is a float, unlike the whole-number counts declared
    // just above the feed table.
    declara(s, QStringLiteral("VendaLeitoesRel"), chave + QStringLiteral("PesoVendasLeitoes f"), {}, {}, doDriver);
}

// Registers the covering helpers, the covering map and the stock movement tables of sows and
// boars. The movement tables come in near-identical pairs, so a change to one usually has to be
// checked against the other.
static void declaraCoberturasEstoques(TmrCustomSQL& s) {
    // Gives each covering its idle days. The index does not force uniqueness, so a join by
    // covering yields as many rows as the fill wrote for it.
    declaraComGemea(s, QStringLiteral("MatrizParada"), QStringLiteral("cdCobertura,DiasParada i"), QStringLiteral("cdCobertura"));
    // Holds the number of matings counted beforehand for each covering, so readers join to a count
    // and need not group the matings again.
    declaraComGemea(s, QStringLiteral("MontasCobertura"), QStringLiteral("cdCobertura,nuMontas i"), QStringLiteral("cdCobertura"));
    // Links a covering to an occurrence and its type, with a one-character flag for disposal, and
    // is read by covering.
    declaraComGemea(s, QStringLiteral("ProblemaReprodutivo"),
                    QStringLiteral("cdCobertura,cdOcorrencia,cdTipoOcorrencia i; flDescarteProblemaReprodutivo s1"), QStringLiteral("cdCobertura"));
    // the feed cost per ration, farm and day: the key, then SP_CustoRacao's columns under their names
    declara(s, QStringLiteral("CustoRacaoDia"),
            QStringLiteral("cdRacao,cdEmpresa i; dtLancamento d; S_CDRACAO i; S_QTESTOQUEATUAL,S_VLMEDIAPONDERADA,S_VLULTIMACOMPRA f"),
            QStringLiteral("cdRacao,dtLancamento"));
    // the covering map's sums per week, batch or covering group (Chave1: year or group, Chave2: week or
    // batch); Seguem n: the coverings still going on after week n
    declara(s, QStringLiteral("MapaCoberturasPeriodo"),
            QStringLiteral("Chave1,Chave2 i; TotalCoberturas,TotalRealPartos,TotalOcorrencias,TotalRealDesmames,DescartesMatrizesReais,"
                           "MortesMatrizes,DescartesMortesMatrizesReais,SomaPartosAux bi; MediaCoberturaAux n3; PrimeiraCoberturaAux d;"
                           "SomaVivosAux bi; MediaPartoAux n3; PrimeiroPartoAux d; MediaDesmameAux n3; SomaDesmamadosAux bi;"
                           "Ocorrencias1,Ocorrencias2,Ocorrencias3,Ocorrencias4,Ocorrencias5,Ocorrencias6,Ocorrencias7,Ocorrencias8,"
                           "Ocorrencias9,Ocorrencias10,Ocorrencias11,Ocorrencias12,Ocorrencias13,Ocorrencias14,Ocorrencias15,Ocorrencias16 bi;"
                           "TipoOcorrencias1,TipoOcorrencias2,TipoOcorrencias3,TipoOcorrencias4,TipoOcorrencias5,TipoOcorrencias6,"
                           "TipoOcorrencias7,TipoOcorrencias8,TipoOcorrencias9,TipoOcorrencias10,TipoOcorrencias11,TipoOcorrencias12,"
                           "TipoOcorrencias13,TipoOcorrencias14,TipoOcorrencias15,TipoOcorrencias16 i;"
                           "Seguem1,Seguem2,Seguem3,Seguem4,Seguem5,Seguem6,Seguem7,Seguem8,Seguem9,Seguem10,Seguem11,Seguem12,Seguem13,"
                           "Seguem14,Seguem15,Seguem16 bi"));
    // Maps a week and its year to the starting date. Both numbers are needed to find a row,
    // because week numbers repeat each year.
    declara(s, QStringLiteral("DatasTemp"), QStringLiteral("SEMANA,ANOSEMANA i; DATAINICIOSEM dt"));

    // Differs from xEstoqueMatriz2 in having cdRaca, which sits in the middle of the list. An
    // insert from one to the other must therefore name its columns and not rely on their
    // positions.
    declara(s, QStringLiteral("xEstoqueMatriz"),
            QStringLiteral("cdContador a; cdMatriz,Ciclo i; Data dt; Flag s1; Operacao s30; Situacao,EstadoReprodutivo s1;"
                           "Codigo,Prioridade i; flPrimeiraCobertura s1; cdRaca i; flPrimeiraCoberturaMatriz,flDesmameParcial,"
                           "flMaeDeLeite,flOcorrenciaAnterior s1"),
            QStringLiteral("cdMatriz;cdContador"), QStringLiteral("cdContador"));
    // The last index is descending on Data and Prioridade together, which suits reading the latest
    // movement first and, within one date, the highest priority first.
    declara(s, QStringLiteral("xEstoqueMatriz2"),
            QStringLiteral("cdContador a; cdMatriz,Ciclo i; Data dt; Flag s1; Operacao s30; Situacao,EstadoReprodutivo s1;"
                           "Codigo,Prioridade i; flPrimeiraCobertura s1; flPrimeiraCoberturaMatriz,flDesmameParcial,"
                           "flMaeDeLeite,flOcorrenciaAnterior s1"),
            QStringLiteral("cdContador;cdMatriz;Data,Prioridade!d"), QStringLiteral("cdContador"));
    // Has no index and no numbered column. Operacao and Data keep the movement that put the sow in
    // the state shown.
    declara(s, QStringLiteral("Estoque"),
            QStringLiteral("cdMatriz i; flSituacao s1; flEstadoReprodutivo s30; nuCiclos i; Operacao s30; Data dt; cdRaca i"));
    // Both boar movement tables are built from this one text, so rows can be copied between them
    // column by column.
    const QString reprod = QStringLiteral("cdContador a; cdReprodutor i; Data dt; Flag s1; Operacao s30; Situacao s1; Codigo,Prioridade i;"
                                          "flEhSemen,flRufiao,flUtilizadoEmMontaNatural s1");
    // The empty argument skips the indexes so that the sequence can be named; cdContador numbers
    // the rows in the order they are inserted.
    declara(s, QStringLiteral("xEstoqueReprod"), reprod, {}, QStringLiteral("cdContador"));
    declara(s, QStringLiteral("xEstoqueReprod2"), reprod, {}, QStringLiteral("cdContador"));
    // Keeps the boar and his four one-character states without date or movement, in the same terms
    // as the movement tables above.
    declara(s, QStringLiteral("EstoqueReprodutor"), QStringLiteral("cdReprodutor i; flSituacao,flEhSemen,flRufiao,flUtilizadoEmMontaNatural s1"));
}

// Registers the lot and phase performance tables. Each one puts its own leading columns before
// blocoDesempenho's shared block, and the leading text must end in a semicolon.
static void declaraDesempenho(TmrCustomSQL& s) {
    // Fills both insertion points: the lot's state goes after nmFase, and its room and location
    // after PesoMedioEstimado. Here Saida5 is the exit column that holds text.
    declara(s, QStringLiteral("DesempenhoLote"),
            QStringLiteral("cdEmpresa i; Granja s100; cdLote i; nmLote,Obs,Lote,LoteParceiro,TextoParceiro,nmParceiro s100;") +
                blocoDesempenho(QStringLiteral("Situacao s100; flSituacao s1"), QStringLiteral("Saida5"),
                                QStringLiteral("cdSalaLote i; nmLocalizacao s100")));
    // Passes nothing for either insertion, which leaves empty groups that declara skips. The text
    // exit is Saida4, not the Saida5 of the open lots, so code that writes both tables must not
    // share that position.
    declara(s, QStringLiteral("DesempLotesFechados"), QStringLiteral("TotalLotes i;") + blocoDesempenho({}, QStringLiteral("Saida4"), {}));
    // Adds two columns after the shared block, and the leading semicolon in that text closes the
    // block's last group. Its keys cdGrupo and nmGrupo are text, unlike the numeric codes of the
    // lot table.
    declara(s, QStringLiteral("DesempenhoFase"),
            QStringLiteral("cdGrupo s30; nmGrupo s60; cdEmpresa i;") +
                blocoDesempenho(QStringLiteral("SaldoI i; EstoqueMedioLeitao f"), QStringLiteral("Saida4"), {}) +
                QStringLiteral("; PesoEstimadoSaldoF,PesoEstimadoSaldoI f"));
    // PESONASC comes with the piglet count LEITOES, so a reader joining several lots can weight
    // the mean: 100 piglets at 1.4 and 50 at 1.1 give 1.3, not 1.25.
    declara(s, QStringLiteral("PesoMedNascLote"), QStringLiteral("CDLOTE i; PESONASC f; LEITOES i"), QStringLiteral("cdLote"));
}

// Registers the pieces of the herd movement report. The first tables hold counts per farm, and the
// numbered parts hold lines with their captions and totals.
static void declaraMovimentoPlantel(TmrCustomSQL& s) {
    // Disposals are split into columns on one row instead of one row per kind, so a farm's figures
    // can be read with a single join.
    declara(s, QStringLiteral("EmpresaMatrizDescarte"), QStringLiteral("CDEMPRESA,DESCARTE,DESCARTEMATRIZ,DESCARTEMARRA,DescarteReprodutor i"));
    // SaldoInicial is a float here and an integer in SaldoFaseMovPlantel, and CDLOTE allows deaths
    // to be kept per lot as well as per farm.
    declara(s, QStringLiteral("EmpresaMatrizMorte"), QStringLiteral("CDEMPRESA,MorteMatriz,MORTEMARRA,MorteReprodutor,CDLOTE i; SaldoInicial f"));
    // Purchases, sales and internal replacement share the row. The gilts' purchases and
    // replacements are not here but in MarraMovPlantel.
    declara(s, QStringLiteral("EmpresaMatrizVenda"),
            QStringLiteral("CDEMPRESA,VendaMatriz,COMPRAMATRIZ,VENDAMARRA,CompraReprodutor,RepInternaReprodutor,VendaReprodutor i"));
    // The opening balance is kept per farm and phase, so a farm's total has to be summed over its
    // phases.
    declara(s, QStringLiteral("SaldoFaseMovPlantel"), QStringLiteral("cdEmpresa,cdFase,SaldoInicial i"));
    declara(s, QStringLiteral("MarraMovPlantel"), QStringLiteral("cdEmpresa,CompraMarra,RepInternaMarra i"));
    declara(s, QStringLiteral("PrimeiraCobMovPlantel"), QStringLiteral("cdEmpresa,PrimeiraCob i"));
    // Makes MovPlantelParte1 to MovPlantelParte7 with the same columns. The single movements, from
    // Compra to GrupoVenda, are text, while Entrada, SAIDA and the opening and closing stocks are
    // integers; totals should come from the integers.
    for (int i = 1; i <= 7; ++i)
        declara(s, QStringLiteral("MovPlantelParte%1").arg(i),
                QStringLiteral("lbCategoria s100; Ordem,Ordem2 i; nmCategoria s100; DataEstInicial,DataEstFinal dt;"
                               "AjustePositivo,AjusteNegativo i; lbTemAjusteEntrada,lbTemAjusteSaida s5; EstoqueInicial i;"
                               "Compra,RepInterna,DescarteEnt,CoberturaEnt,Nascimentos,TransfFaseEnt,GrupoTransfEntrada,Morte,"
                               "DescarteSai,CoberturaSai,Desmame,TransfFaseSai,Venda,Doacao,RepInternaSaida,GrupoTransfSaida,"
                               "GrupoVenda s100; EstoqueFinal i; pesoEntrada,pesoSaida f; Entrada,SAIDA i"));
}

// Registers the sales, cost, boar, work sheet and calendar tables. Several column lists are put
// together from fragments, where a trailing comma or semicolon decides which type a name gets.
static void declaraVendasCustos(TmrCustomSQL& s) {
    declara(s, QStringLiteral("RelVendas"), QStringLiteral("CDEMPRESA i; PESOTOTAL,VALORTOTAL,MediaValorKg,PesoMedio f; IdadeMedia i"));
    // Holds the two totals without the averages of RelVendas, so anything per kilo has to be
    // divided by the reader.
    declara(s, QStringLiteral("RelVendasMA"), QStringLiteral("CDEMPRESA i; PESOTOTAL,VALORTOTAL f"));
    // Text columns with the st and nm prefixes stand next to the codes and figures. The age or
    // cycle is kept twice: IdadeOuCiclo as text to show, and vlIdadeOuCiclo as a number to compute
    // with.
    declara(s, QStringLiteral("VendaGlobal"),
            QStringLiteral("cdEmpresa i; nmEmpresa s60; cdFase i; nmFase s60; cdComprador i; dtVenda dt; stTipoVenda,nmTipoVenda,"
                           "stComprador,nmComprador,stNota,nuNota,stIdentificacao,nmIdentificacao s60; cdRaca i; stRaca,nmRaca,"
                           "stIdadeOuCiclo s60; IdadeOuCiclo s20; stCausa,nmCausa s60; Quantidade,PesoTotal,PesoLeitao,vlTotal,vlKg f;"
                           "stQuantidade,stPesoTotal,stPesoLeitao,stVlTotal,stKg s60; vlIdadeOuCiclo f; GTA s100"),
            QStringLiteral("cdFase;cdComprador;cdRaca"));
    // The sums are numeric with five decimals, not floats as in VendaGlobal, so adding many sales
    // brings no binary rounding. Rows are totalled by buyer and by phase, and flTipo keeps
    // different kinds of row apart.
    declara(s, QStringLiteral("VendaGlobalTotais"),
            QStringLiteral("cdEmpresa i; nmEmpresa s60; cdcomprador,cdfase,cdRaca i; SomaPesoComprador,SomaValorComprador,"
                           "SomaQtdCompradorFase,SomaPesoCompradorFase,SomaValorCompradorFase,SomaIdadeFase,SomaPesoFase,SomaQtdFase,"
                           "SomaValorFase,SomaPeso,SomaQtd,SomaValor n; flTipo i"),
            QStringLiteral("cdFase;cdComprador;cdRaca"));
    // VendaMorte is a one-character code that parts two kinds of row for the same farm and phase,
    // so a read without it would mix them.
    declara(s, QStringLiteral("ValoresGeraisAnimal"),
            QStringLiteral("cdEmpresa,cdFase i; VendaMorte s1; ValorKg,PesoTotal,ValorTotal,PesoMedio f; IdadeMedia i"));
    // Collects the month names with a comma after each one, the last included, so that the text
    // placed after it carries on the same list.
    QString meses;
    // The number is padded to two digits, giving vlMes01 to vlMes12. Code that builds these names
    // must pad in the same way.
    for (int m = 1; m <= 12; ++m) meses += QStringLiteral("vlMes%1,").arg(m, 2, 10, QLatin1Char('0'));
    // The month names run on into vlReproducao and its neighbours, and the single "f" after
    // vlTerminacao gives its type to all eighteen columns.
    declara(s, QStringLiteral("CustoProducao"),
            QStringLiteral("Grupo,flTipo s1; Ordem si; cdGrupoConta i; nmGrupoConta s100; cdConta i; nmConta s100;"
                           "Valor,Peso,ValorKgVendido f; flSomarTotalPeso,flCusto s1;") +
                meses + QStringLiteral("vlReproducao,vlMaternidade,vlPreCreche,vlCreche,vlRecria,vlTerminacao f; flRateado i"));
    // One row per account and farm, with a share for each of the six phases that CustoProducao has
    // columns for.
    declara(s, QStringLiteral("ContaRateioFase"),
            QStringLiteral("cdConta,cdEmpresa i; rateioReproducao,rateioMaternidade,rateioPreCreche,rateioCreche,rateioRecria,"
                           "rateioTerminacao f"));
    // Intervalo and Monta are text, while the counts beside them are numbers. ORDEM lets the fill
    // fix the order of the lines.
    declara(s, QStringLiteral("DesempReprodutor"),
            QStringLiteral("cdReprodutor,Coberturas,RepeticaoCio i; PercRepCio f; Partos i; NascTotais,Vivos,Natimortos,Mumificados,"
                           "MortosAoNascer f; Intervalo s15; ORDEM si; Monta s30; MontasPorCobertura f"));
    // The five nmColuna and Coluna pairs are general text columns, so tasks with different details
    // fit one layout. Quantidade is text as well and cannot be summed as it stands.
    declara(s, QStringLiteral("PlanilhaTrabalho"),
            QStringLiteral("cdPlanilhaTrabalho i; dtTarefa dt; Animal s100; Tarefa,Legenda,CampoRelacionado s200; Quantidade s100;"
                           "Obs s200; cdFase i; nmFase,Intervalo,nmColuna1,Coluna1,nmColuna2,Coluna2,nmColuna3,Coluna3,nmColuna4,"
                           "Coluna4,nmColuna5,Coluna5 s100; nmDias s30; Dias i; MaeDeLeite s1; Inicio i"));
    // The empty third argument means no index; cdAuto is still numbered by its sequence, so lines
    // can be read back in the order they were filled.
    declara(s, QStringLiteral("MapaRacao"),
            QStringLiteral("cdAuto a; cdLote i; nmLote s30; DataNasc dt; Saldo i; DataInicio dt; Inicio,cdRacao i; nmRacao s100;"
                           "Quantidade f; Obs s100"),
            {}, QStringLiteral("cdAuto"));
    // The production calendar: six week rows per month, one or three months side by side.
    const auto dias = [](const QString& conjunto) {
        // For the set "1" the result is "Domingo1,Segunda1,...,Sabado1 s5;": seven columns of five
        // characters, with the semicolon already in place for the next group.
        QStringList l;
        for (const char* d : {"Domingo", "Segunda", "Terca", "Quarta", "Quinta", "Sexta", "Sabado"}) l << QLatin1String(d) + conjunto;
        return l.join(QLatin1Char(',')) + QStringLiteral(" s5;");
    };
    // Two day sets give fourteen day columns per row. The suffix is needed because the second set
    // would otherwise repeat the first one's names.
    const QString mes = QStringLiteral("Linha i; Mes1 s15; Semana1 i;") + dias(QStringLiteral("1")) + dias(QStringLiteral("2"));
    // Calendario and CalendarioMes use the same text, so what is filled for one has the layout of
    // the other.
    declara(s, QStringLiteral("Calendario"), mes);
    declara(s, QStringLiteral("CalendarioMes"), mes);
    // Sets 1 to 6 go in pairs to the three months, and each month takes the number of its first
    // set. That is why the columns are Mes1, Mes3 and Mes5, not 1 to 3.
    declara(s, QStringLiteral("CalendarioAno"),
            QStringLiteral("Linha,Trimestre i; Mes1 s15; Semana1 i;") + dias(QStringLiteral("1")) + dias(QStringLiteral("2")) +
                QStringLiteral("Mes3 s15; Semana3 i;") + dias(QStringLiteral("3")) + dias(QStringLiteral("4")) +
                QStringLiteral("Mes5 s15; Semana5 i;") + dias(QStringLiteral("5")) + dias(QStringLiteral("6")));
}

// Registers the sow card, its summary and its row counts. The three share cdMatriz as key, but
// cdEmUso is present in the card alone.
static void declaraFichaMatriz(TmrCustomSQL& s) {
    // Many dates exist twice, as a date-time and as text with an F at the end of the name, so a
    // change to one needs the other changed too. Running totals and means lie on the same rows as
    // the cycle's own figures. cdEmUso marks whose rows they are.
    declara(s, QStringLiteral("FichaMatriz"),
            QStringLiteral("cdEmUso,Ordem,Pagina,cdMatriz i; Matriz s30; Dias f; flEstadoReprodutivo s1; EstadoReprodutivo s30;"
                           "nuCiclos i; dtNascimento dt; nmRaca s100; ExisteParcial,Ciclo,Tentativas i; lbCiclo s10; cdCobertura i;"
                           "dtCobertura,DataCobertura,dtPrevisaoParto,dtPrevisaoRepCio1,dtPrevisaoRepCio2 dt; Previsoes s255;"
                           "MaeDeLeite,MaeDeLeite2 s60; TextoSaltaCio s100; flIA s10; IDCobertura i; ObsCob s255; Machos s100;"
                           "dtInicioParto,dtFimParto dt; Leitoes,Natimortos,Mumificados,MortosAoNascer i; PesoLeitaoNasc f;"
                           "ObsParto s255; dtDesmame dt; nuRecebido,nuDoado,nuMorto,nuDesmamado i; PesoLeitaoDesm,DiasLactacaoCiclo f;"
                           "ObsDesm s255; dtOcorrencia dt; nmTipoOcorrencia,nmCausa s100; DescricaoOcorrencia s255; dtVenda dt;"
                           "PesoSaida,vlVenda f; nmEntidade s100; PesoLeitaoNascF,PesoLeitaoDesmF,dtCoberturaF,dtPrevisaoPartoF,"
                           "dtInicioPartoF,dtFimPartoF,dtDesmameF,dtOcorrenciaF,dtVendaF s50; TotalPartos,TotalLeitoes i;"
                           "MediaLeitoes f; TotalNatimortos i; MediaNatimortos f; TotalMumificados i; MediaMumificados f;"
                           "TotalMortosAoNascer i; MediaMortosAoNascer,PesoLeitegadaParto,MediaPesoLeitaoNasc f; TotalMortes i;"
                           "MediaMortes f; TotalDesmames,TotalDesmamados i; MediaDesmamados,PesoLeitegadaDesmame,MediaPesoLeitaoDesm f;"
                           "lbInformacoes,lbCamposInformacoes,lbTiposParto m1024; InfoSaida s200; DiasGestacao,DiasGestacaoCiclo,"
                           "DiasLactacao f; FuncionarioCob m1024; flDesmameParcial s1; cdDesmame,IdadePrimeiraCobertura i;"
                           "nmFornecedor s100; lbPrevisoes s30; Sala s100; DuracaoParto s20; lbCruzamento s30; cruzamento s50;"
                           "DNP,PartosFemeaAno,DesmamadosFemeaAno f; lbNuLeitoesAbaixo s10; NuLeitoesAbaixo,Registros i"));
    // Holds figures per sow that the card shows as totals. Sums and counts are kept apart, so
    // means can be worked out after the rows are complete.
    declara(s, QStringLiteral("FichaMatrizResumo"),
            QStringLiteral("cdMatriz i; dtMinOcorrencia,dtMaxCobertura,dtMaxDesmame,dtUltimaOperacaoAtiva dt; SomaIDCEfetivo,"
                           "SomaDNPPrimeiroCiclo,SomaDNPSaida,SomaDNP,TotalDNP,TotalPartos,TotalLeitoes,TotalNatimortos,"
                           "TotalMumificados,TotalMortosAoNascer i; PesoLeitegadaParto f; TotalMortes,TotalDesmames,"
                           "TotalDesmamesSemMaeLeite,TotalDesmamados i; PesoLeitegadaDesmame,DiasGestacao,DiasLactacao f;"
                           "cdGrupoCobertura i"));
    // Keeps the number of rows per sow.
    declara(s, QStringLiteral("FichaMatrizRegistros"), QStringLiteral("cdMatriz,TotalRegistros i"));
}

// The sow-herd events one farm sends to the outside farm system, one table per file. The
// defaults are what the other system reads where the fill leaves a column out; nuLinha numbers
// the rows so the files keep the fill's order, and is not written to the files.
static void declaraExportacaoQalvi(TmrCustomSQL& s) {
    // The quotes belong to the value: defaults are written as SQL text, so a string default brings
    // its own quotes while 0 and NULL stand bare.
    const char* const ref = "'                    '";  // twenty spaces
    // Quoted in the same way, because the export's date columns are text. The ten characters are
    // month, day and year, and fit the 12 and 20 character columns that use them.
    const char* const data = "'11/30/1899'";
    // One exported column: its name, a type code as tipoDoCodigo reads it, and its default as SQL
    // text. An empty default is passed on as an empty text, as declara does for a column without
    // one.
    struct Coluna {
        const char* nome;
        const char* tipo;
        const char* padrao;
    };
    // Does declara's work from a list of separate fields instead of one text. The compact form
    // could not carry these defaults, since the spaces inside ref would break its split into two
    // parts.
    const auto tabela = [&](const char* nome, std::initializer_list<Coluna> colunas, const char* indice) {
        const QString logico = QString::fromLatin1(nome);
        QStringList definicoes;
        // nuLinha is placed ahead of the listed columns, so the lists below do not mention it. An
        // insert has to name its columns, or its first value would land in nuLinha.
        definicoes << s.getSQLColuna(QStringLiteral("nuLinha"), F::ftAutoInc, false, true, {}, 0, 0);
        for (const Coluna& c : colunas) {
            // The same type codes serve here, so an unknown one raises the same exception. The "="
            // form is not understood in this place; defaults go in the third field.
            const TipoColuna t = tipoDoCodigo(QString::fromLatin1(c.tipo));
            definicoes << s.getSQLColuna(QString::fromLatin1(c.nome), t.tipo, false, true, QString::fromLatin1(c.padrao), t.escala,
                                         t.tamanho);
        }
        s.RegistraTabelaTemporaria(logico, definicoes);
        // Ties nuLinha to its sequence; without this the rows would have no numbering to follow
        // the fill's order.
        s.RegistraSequenceTemporaria(logico, QStringLiteral("nuLinha"));
        // One ascending, non-unique index on the table's date column. That column is text starting
        // with the month, so the index compares it as text and does not give calendar order across
        // years.
        s.RegistraIndiceTemporario(logico, QString::fromLatin1(indice), {}, true, {});
    };
    // tipoAborto defaults to 1, and the three location columns to NULL, so a fill that does not
    // know them can leave them out.
    tabela("QalviABORTO",
           {{"codigoAnimal", "s20", ""}, {"ciclo", "i", ""}, {"tipoAborto", "i", "1"}, {"dataAborto", "s12", data},
            {"referenciaRegistro", "s20", ref}, {"observacoes", "s255", ""}, {"pesoAnimal", "f", "0"}, {"galpao", "s20", "NULL"},
            {"sala", "s20", "NULL"}, {"gaiola", "s20", "NULL"}},
           "dataAborto");
    // The total weight has a default of 0, but the counts and the mean age have none and should be
    // supplied by the fill.
    tabela("QalviDESMAME",
           {{"codigoAnimal", "s20", ""}, {"ciclo", "i", ""}, {"tipoDesmame", "i", ""}, {"totalLeitaoDesmamados", "i", ""},
            {"dataDesmame", "s12", data}, {"referenciaRegistro", "s20", ref}, {"observacoes", "s255", ""}, {"galpao", "s20", "NULL"},
            {"sala", "s20", "NULL"}, {"gaiola", "s20", "NULL"}, {"maeDeLeite", "i", ""}, {"pesoTotalLeitoesDesmamados", "f", "0"},
            {"idadeMediaDesmame", "i", ""}},
           "dataDesmame");
    // One row names both sows, the origin and the destination with their cycles, so a transfer is
    // a single event and not a pair. quantidadeLeitoes lets it cover several piglets.
    tabela("QalviDOACAO_LEITAO",
           {{"codigoFemeaOrigem", "s20", ""}, {"cicloOrigem", "i", ""}, {"codigoFemeaDestino", "s20", ""}, {"cicloDestino", "i", ""},
            {"dataDoacao", "s12", data}, {"idadeDoacao", "i", ""}, {"referenciaRegistro", "s20", ref}, {"galpao", "s20", "NULL"},
            {"sala", "s20", "NULL"}, {"gaiola", "s20", "NULL"}, {"pesoTotalLeitoesDoados", "f", "0"}, {"quantidadeLeitoes", "i", ""}},
           "dataDoacao");
    // The animal's weight is an integer here, though QalviABORTO has a float, so decimals are not
    // kept. Code and name of the cause travel together.
    tabela("QalviELIMINACAO_PLANTEL",
           {{"codigoAnimal", "s20", ""}, {"ciclo", "i", ""}, {"codigoCausaEliminacao", "s20", ""}, {"nomeCausaEliminacao", "s60", ""},
            {"observacaoVeterinario", "s255", "NULL"}, {"pesoAnimal", "i", "0"}, {"dataEliminacao", "s12", data},
            {"referenciaRegistro", "s20", ref}, {"observacoes", "s255", "NULL"}, {"causaEliminacaoSecundaria", "s20", "NULL"},
            {"galpao", "s20", "NULL"}, {"sala", "s20", "NULL"}, {"gaiola", "s20", "NULL"}},
           "dataEliminacao");
    // The one table in this group without referenciaRegistro, so a fill written for the others
    // cannot be copied over unchanged. It is indexed by the entry date and also carries the birth
    // date, both as text.
    tabela("QalviIDENTIFICACAO_PLANTEL",
           {{"codigoAnimal", "s20", ""}, {"ciclo", "i", ""}, {"dataEntrada", "s12", data}, {"codigoProdutoAnimal", "s1", ""},
            {"dataNascimento", "s12", data}, {"observacao", "s255", ""}, {"galpao", "s20", ""}, {"sala", "s20", "NULL"},
            {"gaiola", "s20", ""}, {"linhagem", "s20", ""}, {"pesoEntrada", "i", "0"}, {"geracao", "i", "5"}, {"tatuagem", "s20", ""},
            {"brincoRFID", "s20", "''"}, {"brinco", "s20", ""}, {"tetosEsquerda", "i", "0"}, {"tetosDireita", "i", "0"},
            {"codigoMachoPai", "s20", ""}, {"codigoFemeaMae", "s20", ""}, {"nomeAssuvel", "s255", ""}},
           "dataEntrada");
    // The boar appears by way of the semen product and of codigoMachoOrigemSemen, both text
    // without a default. Doses and weight default to 0.
    tabela("QalviINSEMINACAO",
           {{"codigoAnimal", "s20", ""}, {"ciclo", "i", ""}, {"tipoInseminacao", "i", ""}, {"anotacoesVeterinarias", "s255", "NULL"},
            {"produtoSemen", "s20", ""}, {"dataInseminacao", "s12", data}, {"referenciaRegistro", "s20", ref},
            {"observacoes", "s255", "NULL"}, {"pesoFemea", "f", "0"}, {"empregadoInseminador", "s20", ""}, {"galpao", "s20", "NULL"},
            {"sala", "s20", "NULL"}, {"gaiola", "s20", "NULL"}, {"codigoMachoOrigemSemen", "s20", ""}, {"quantidadeDoses", "i", "0"}},
           "dataInseminacao");
    // A row stands for quantidadeLeitoes piglets, not necessarily one, so counting rows does not
    // count deaths. observacao holds just 50 characters here, against 255 for observacoes in
    // several other tables.
    tabela("QalviMORTALIDADE_LEITAO",
           {{"codigoFemea", "s20", ""}, {"ciclo", "i", ""}, {"dataMortalidade", "s12", data}, {"referenciaRegistro", "s20", ref},
            {"observacao", "s50", ""}, {"codigoCausaMortalidade", "s20", ""}, {"nomeCausaMortalidade", "s60", ""},
            {"pesoLeitoes", "i", "0"}, {"necropsiado", "i", "0"}, {"galpao", "s20", "NULL"}, {"sala", "s20", "NULL"},
            {"gaiola", "s20", "NULL"}, {"quantidadeLeitoes", "i", ""}, {"estagioMortalidade", "i", "1"}},
           "dataMortalidade");
    // Built like the disposal table, with a cause code and name, but adds morteNatural and
    // necropsia, which are integers defaulting to 0.
    tabela("QalviMORTALIDADE_PLANTEL",
           {{"codigoAnimal", "s20", ""}, {"ciclo", "i", ""}, {"codigoCausaMortalidade", "s20", ""}, {"nomeCausaMortalidade", "s60", ""},
            {"pesoAnimal", "i", "0"}, {"dataMortalidade", "s12", data}, {"referenciaRegistro", "s20", ref},
            {"observacoes", "s255", "NULL"}, {"morteNatural", "i", "0"}, {"galpao", "s20", "NULL"}, {"sala", "s20", "NULL"},
            {"gaiola", "s20", "NULL"}, {"necropsia", "i", "0"}},
           "dataMortalidade");
    // Times and the plain date are separate columns: the four dataHora fields have 20 characters
    // to leave room for a time, while dataParto has 12. Most counts default to 0, but tipoParto
    // and totalLeitoesLeitegada do not.
    tabela("QalviPARTO",
           {{"codigoFemea", "s20", ""}, {"ciclo", "i", ""}, {"pesoTotalLeitegada", "f", "0.0"}, {"pesoFemea", "f", "0.0"},
            {"dataHoraInicioParto", "s20", data}, {"dataHoraFimParto", "s20", data}, {"tipoParto", "i", ""},
            {"leitoesNascidosVivosParto", "i", "0"}, {"leitoesNascidosMortosParto", "i", "0"},
            {"leitoesNascidosMumificadosParto", "i", "0"}, {"dataParto", "s12", data}, {"referenciaRegistro", "s20", ref},
            {"observacao", "s60", ""}, {"galpao", "s20", ""}, {"sala", "s20", "NULL"}, {"gaiola", "s20", ""},
            {"partoAssistido", "i", "0"}, {"quantidadeMassagens", "i", "0"}, {"quantidadeOxytocin", "i", "0"},
            {"dataHoraPrimeiroSinalLeite", "s20", data}, {"dataHoraPrimeiroSinalParto", "s20", data}, {"empregado", "s20", ""},
            {"totalLeitoesLeitegada", "i", ""}, {"nascidosVivosFemea", "i", "0"}, {"nascidosVivosMacho", "i", "0"},
            {"temperaturaCorporalFemea", "f", "0"}, {"quantidadesAssistenciasAoParto", "i", "0"}, {"leitoesMortosParto", "i", "0"}},
           "dataParto");
}

// Lets code outside this unit register the export tables alone, on the shared mrSQLFirebird
// object, without going through the whole of RegistraTabelasTemp.
void DeclaraTabelasQalvi() { declaraExportacaoQalvi(mrSQLFirebird); }

// The cooperative's economic result: one row per account or subtotal with its year and months,
// and the current farm's monthly sale weights and nursery piglets.
static void declaraCooperativa(TmrCustomSQL& s) {
    // Each name is preceded by a comma, so the result can follow another name directly. With
    // prefix "Peso" and total "PesoTotal" it gives ",Peso01,...,Peso12,PesoTotal"; a null total
    // leaves just the twelve months.
    const auto meses = [](const char* prefixo, const char* total) {
        QString c;
        for (int m = 1; m <= 12; ++m) c += QStringLiteral(",%1%2").arg(QLatin1String(prefixo)).arg(m, 2, 10, QLatin1Char('0'));
        return total ? c + QLatin1Char(',') + QLatin1String(total) : c;
    };
    // The last group starts at Valor and takes its type from the closing " n". That makes 39
    // numeric columns: Valor, 12 months of value, 12 of weight with a total, and 12 of nursery
    // piglets with a total.
    declara(s, QStringLiteral("CustoProducaoUlmbrook"),
            QStringLiteral("Grupo,flTipo s1; nmGrupoRodape s100; cdGrupoConta i; nmGrupoConta s100; cdConta i; nmConta s100;"
                           "flImprimeTopico,flImprimeSubTopico,flImprimeDetalhe,flImprimeColorido s1; Valor") +
                meses("vlMes", nullptr) + meses("Peso", "PesoTotal") + meses("qtdCre", "qtdCreTotal") + QStringLiteral(" n"));
}

// The single place that registers the whole set, so a table missing here is unknown by its logical
// name later on. A new group function needs a call in this list.
void TmrCustomSQL::RegistraTabelasTemp() {
    declaraAuxiliaresIndices(*this);
    declaraPeriodosIndices(*this);
    declaraCoberturasEstoques(*this);
    declaraMovimentoPlantel(*this);
    declaraVendasCustos(*this);
    declaraFichaMatriz(*this);
    declaraDesempenho(*this);
    // Leaves room for the tables a product adds; they go into the same registry, so their logical
    // names must not clash with the ones declared here.
    RegistraTabelasTempProduto();
    // Keeps movements of a sow in the manner of the xEstoqueMatriz tables, but without a numbered
    // column. dtRegistro stands beside the event's date, so events of one day can still be told
    // apart by when they were recorded.
    declara(*this, QStringLiteral("DadosMatriz"),
            QStringLiteral("cdMatriz i; Data dt; Flag s1; Operacao s60; Situacao s1; EstadoReprodutivo s30; Codigo,Prioridade i;"
                           "dtRegistro dt"));
    // The one call here that may also touch the database, since it can recreate EstoqueLote; in
    // declaration-only mode it just registers.
    declaraTabelasRebanho(*this);
    declaraExportacaoQalvi(*this);
    declaraCooperativa(*this);
    // the benchmark file's lines, one row per event
    declara(*this, QStringLiteral("BDPORC"),
            QStringLiteral("codigo s4; cdMatriz,cdReprodutor,ordem,ordemNoCiclo i; data,dtRegistro dt; ciclo i; conteudo s150"),
            QStringLiteral("cdMatriz;codigo"));
}

// Fills the farm list with a single INSERT ... SELECT. It adds to what is there and does not empty
// the table, so a second call on the same rows would list each farm twice. An EvdErro is kept
// inside, and the caller is not told.
void TmrCustomSQL::PreencheEmpresasSelecionadas(TvdQuery& query) {
    try {
        // Outside consolidated mode the list is left exactly as it was, and no statement runs.
        if (!ContextoGranja.Consolidado()) return;
        const QString tabela = RetornaTabelaTemp(QStringLiteral("Empresa"));
        // Each farm goes in marked 'S'. Code 0 is left out, so the list holds the other rows of
        // emrEmpresa and nothing else.
        ExecutaTexto(query, {QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (cdEmpresa, nmEmpresa, flSelecionada)"),
                             QStringLiteral("SELECT cdEmpresa, nmEmpresa, 'S' FROM emrEmpresa WHERE cdEmpresa <> 0")});
    } catch (const EvdErro&) {
    }
}

// Asks the Firebird catalogue instead of trying the table, so a missing name is an answer and not
// an error. It takes the physical name, not the logical one, and views are listed in the same
// catalogue.
bool TmrCustomSQL::ExisteTabela(TvdQuery& query, const QString& tabela) {
    // The caller's query object is reused: its open result and its SQL text are lost, so read what
    // you need from it before this call.
    query.Close();
    query.SQL().clear();
    // Firebird stores unquoted names in capitals, hence UPPER around the name. The name goes in as
    // a text literal through getFormatedString, since here it is a value to compare and not an
    // identifier.
    query.SQL() << QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = UPPER(") +
                       getFormatedString(tabela) + QLatin1Char(')');
    query.Open();
    // The answer is taken while the result is still open; the Close that follows leaves the query
    // free for the caller's next statement.
    const bool existe = !query.IsEmpty();
    query.Close();
    return existe;
}

// Gives the caller an empty table to fill, under its logical name, by whichever way costs less:
// nothing, a delete, or a creation.
void TmrCustomSQL::LimpaTabelaTemp(const QString& nomeLogico) {
    // The query below is built on the data module's connection, so a missing module is reported
    // here instead of being dereferenced.
    if (!vdDataModule) throw EvdErro(QStringLiteral("O módulo de dados não foi criado."));
    // The session decides whether emptying is called for. When it says no, the method returns
    // before any query is made.
    if (!SessaoTabTemp().EsvaziarAntesDePreencher(nomeLogico)) return;
    TvdQuery query(&vdDataModule->ADOConnection());
    // From here on two names are in play: the physical one for the catalogue check and the delete,
    // the logical one for RecriaTabelaTemp, which needs the registered description.
    const QString tabela = RetornaTabelaTemp(nomeLogico);
    // An existing table keeps its structure and loses its rows, as the delete has no condition. If
    // the table is not in the catalogue, it is created from its registration and starts empty.
    if (ExisteTabela(query, tabela))
        SQLDelete(query, tabela, {});
    else
        RecriaTabelaTemp(nomeLogico);
}
