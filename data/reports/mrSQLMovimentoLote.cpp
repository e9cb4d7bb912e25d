// The column expressions of the lot movement aggregates (see mrSQLMovimentoLote.h).
#include "data/reports/mrSQLMovimentoLote.h"

#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"

namespace {

// Every dialect-dependent piece (date conversion, concatenation, the shared averages) is taken
// from this one object, so the texts built here are written for Firebird.
TmrCustomSQL& s() { return mrSQLFirebird; }

// The alias goes into the text unquoted and the expression without parentheses, so pass a plain
// identifier and an expression that stands on its own between commas.
QString item(const QString& expressao, const QString& alias) { return expressao + QStringLiteral(" AS ") + alias + QStringLiteral(",\n"); }

// A label of a result column: translated, without "&", typed as VARCHAR so IIF branches of
// different lengths are not padded.
QString rotulo(const QString& texto, const QString& sufixo = {}) {
    // The suffix is added after the lookup, so the translation key stays the bare text: "Peso
    // total" is looked up and ":" is appended to whatever comes back.
    QString t = Traduz(texto);
    t.remove(QLatin1Char('&'));
    return TmrCustomSQL::ComoTexto(TextoSQL(t + sufixo), 100);
}
// Takes text that is already in its final language, such as the farm's own term for the hospital
// or a label joined from two translated words. Passing these through rotulo would look them up a
// second time.
QString rotuloTermo(const QString& termo, const QString& sufixo = {}) {
    QString t = termo;
    t.remove(QLatin1Char('&'));
    return TmrCustomSQL::ComoTexto(TextoSQL(t + sufixo), 100);
}

// A farm setting written into the text as a quoted letter.
QString letra(const QString& valor) { return TextoSQL(valor.trimmed().left(1)); }

// Asked again on each call, so the split of sales follows the system active when the fragment is
// built. RetornaExpressaoSaidas and RetornaColunasSaidas must be built under the same system,
// because the labels of one describe the counts of the other.
bool multiplicadora() { return vdAplicacao.GetSistema() == QLatin1String("12"); }

// A phase code or the name of a column that holds it.
QString faseSQL(const QString& fase) {
    // " 4 " comes out as 4 and "cdFase" as the column name once ExigeIdentificadorSQL accepts it.
    // The result is spliced unquoted into comparisons such as F=3, which is why free text must not
    // get through.
    const QString f = fase.trimmed();
    bool numero = false;
    f.toInt(&numero);
    if (numero) return f;
    // An empty phase also fails toInt and would reach the identifier check; stopping it here gives
    // a message that names the missing phase.
    if (f.isEmpty()) throw EvdErro(QStringLiteral("Fase não informada para as colunas do lote."));
    return ExigeIdentificadorSQL(f);
}

// ABS is applied after the sum, so rows of opposite sign cancel out: movements of -10 and +2 give
// 8, not 12. Rows that fail the condition add 0, so a group without such exits yields 0 rather
// than NULL. `valor` lets a caller sum another column under the same rule.
QString absSoma(const QString& condicao, const QString& valor = QStringLiteral("M.qtAnimais")) {
    return QStringLiteral("ABS(SUM(IIF(") + condicao + QLatin1Char(',') + valor + QStringLiteral(",0)))");
}

// A sale count: kinds of sale and, in the multiplier edition, classes of sale.
QString venda(const QString& tipos, const QString& classes = {}) {
    // Both arguments are lists already quoted for SQL, such as 'P','D','A'. Without classes the
    // sale counts whatever its flTipoVendaMult holds.
    QString c = QStringLiteral("M.flTipo IN ('V') AND M.flTipoVenda IN (") + tipos + QLatin1Char(')');
    if (!classes.isEmpty()) c += QStringLiteral(" AND M.flTipoVendaMult IN (") + classes + QLatin1Char(')');
    return absSoma(c);
}

// These texts are built when the program starts, from literals and absSoma alone. They do not
// touch s() or ContextoGranja, so they do not depend on the order in which globals of different
// source files are initialised; keep anything that reads a farm setting inside a function.
const QString kSaiMorte = QStringLiteral(" ABS(SUM(IIF(M.flTipo IN ('O'),M.qtAnimais,0)))");
const QString kSaiVenda = QStringLiteral(" ABS(SUM(IIF(M.flTipo IN ('V'),M.qtAnimais,0)))");
const QString kSaiReposicao = QStringLiteral(" ABS(SUM(IIF(M.flTipo IN ('M','R'),M.qtAnimais,0)))");
const QString kSaiTransfFase = absSoma(QStringLiteral("M.flTipo IN ('F') AND (M.qtAnimais<0)"));
// The sign of cdLote2 tells the destination: above zero is another lot, below zero is the
// hospital, as the next constant tests. A row with zero or NULL there counts in neither.
const QString kSaiTransfLote = absSoma(QStringLiteral("M.flTipo IN ('L') AND (M.qtAnimais<0) AND (M.cdLote2>0)"));
const QString kSaiTransfHospital = absSoma(QStringLiteral("M.flTipo IN ('L') AND (M.qtAnimais<0) AND (M.cdLote2<0)"));
// Usable deaths are sale rows of kind 'O' whose count is in qtAnimaisPosAbate, not in qtAnimais.
// The general sale count sums qtAnimais, so this figure has to be added to the exits separately.
const QString kSaiMorteAproveitavel =
    QStringLiteral("ABS(SUM(IIF(M.flTipo IN ('V') AND M.flTipoVenda IN ('O'),M.qtAnimaisPosAbate,0)))");
// Weanings out have no column of their own; they enter only TotalSaidas. The room transfers below
// work the same way, and only when the caller asks for them.
const QString kSaiDesmame = absSoma(QStringLiteral("M.flTipo IN ('D') AND (M.qtAnimais<0) AND (M.cdLote>0)"));
const QString kSaiTransfSala = absSoma(QStringLiteral("M.flTipo IN ('S') AND (M.qtAnimais<0) AND (M.cdSalaLote2>0)"));

// The weighted mean of a date column over the rows of `condicao`, each weighted by `peso`,
// as a day number; `quantidade` is the total weight (the caller guards it).
QString mediaDias(const QString& coluna, const QString& condicao, const QString& peso, const QString& quantidade) {
    // With 10 animals on day 100 and 30 on day 104 the result is (1000 + 3120) / 40 = 103. The
    // division has no guard of its own, so every use must sit inside an IIF that tests the same
    // quantity for being above zero.
    return QStringLiteral("SUM(IIF(") + condicao + QLatin1Char(',') + s().GetSQLDateToFloat(coluna) + QLatin1Char('*') + peso +
           QStringLiteral(",0))/") + quantidade;
}
// Supplies the guard that mediaDias leaves to its caller and rounds the mean to a whole day before
// turning it back into a date. A group with no weight gets NULL instead of a division by zero.
QString dataMedia(const QString& dias, const QString& quantidade) {
    return QStringLiteral("IIF(") + quantidade + QStringLiteral(">0,") + s().GetSQLIntToDate(QStringLiteral("ROUND(") + dias + QStringLiteral(",0)")) +
           QStringLiteral(",NULL)");
}
// Receives the whole date expression, not its alias, because an alias cannot be read by another
// column of the same select list. The text therefore appears twice in the result.
QString formatada(const QString& data) {
    return QStringLiteral("IIF(") + data + QStringLiteral(" IS NOT NULL,") + s().GetSQLFormatDate(data, QStringLiteral("dd/mm/yyyy")) +
           QStringLiteral(",NULL)");
}

// The farm condition of the labelled entries: a nursery or finishing farm that received no
// phase transfer.
QString semTransfFase() {
    // The farm letter is fixed when the text is built, while EntTransfFase is read row by row. On
    // a farm 'U' the test is false for every row; on a farm 'H' it is true only for rows with no
    // phase transfer in. EntTransfFase is an alias, so this belongs one level above
    // RetornaExpressaoEntradas.
    return QStringLiteral("((") + letra(ContextoGranja.flSPS) + QStringLiteral(" IN ('H','T')) AND  (EntTransfFase = 0))");
}

// Gives "5" when there are no usable deaths and "5 / 2" when there are two. The column is text, so
// it cannot be summed further up; totals must use SaiMorte and SaiMorteAproveitavel.
QString textoMortes() {
    return QStringLiteral("CAST(SaiMorte AS VARCHAR(20)) ") + s().GetSQLConcat() +
           QStringLiteral(" IIF(SaiMorteAproveitavel > 0, ' / ' ") + s().GetSQLConcat() +
           QStringLiteral(" CAST(SaiMorteAproveitavel AS VARCHAR(5)), '')");
}
// Tests the same condition as textoMortes, so the two-part label appears exactly on the rows whose
// text has two numbers. Change both together.
QString rotuloMortes(const QString& sufixo) {
    return QStringLiteral("IIF(SaiMorteAproveitavel > 0, ") +
           rotuloTermo(Traduz(QStringLiteral("Morte")) + QStringLiteral(" / ") + Traduz(QStringLiteral("Aproveitamento")), sufixo) +
           QStringLiteral(", ") + rotulo(QStringLiteral("Morte"), sufixo) + QLatin1Char(')');
}

}  // namespace

QString TmrSQLMovimentoLote::RetornaExpressaoEntradas(bool IncluiHospital, bool IncluiLote, bool IncluiSala) {
    // Purchases are taken whatever their sign, while the other kinds need qtAnimais above zero,
    // because those types also carry the negative rows that RetornaExpressaoSaidas counts as
    // exits.
    const QString compra = QStringLiteral(" SUM(IIF(M.flTipo='C',M.qtAnimais,0))");
    const QString desmame = QStringLiteral(" SUM(IIF(M.flTipo IN ('D') AND (M.qtAnimais>0),M.qtAnimais,0))");
    const QString fase = QStringLiteral(" SUM(IIF(M.flTipo IN ('F') AND (M.qtAnimais>0),M.qtAnimais,0))");
    const QString lote = QStringLiteral("SUM(IIF(M.flTipo IN ('L') AND (M.qtAnimais>0) AND (M.cdLote2>0),M.qtAnimais,0))");
    const QString hospital = QStringLiteral(" SUM(IIF(M.flTipo IN ('L') AND (M.qtAnimais>0) AND (M.cdLote2<0),M.qtAnimais,0))");
    const QString sala = QStringLiteral("SUM(IIF(M.flTipo IN ('S') AND (M.qtAnimais>0) AND (M.cdSalaLote2>0),M.qtAnimais,0))");
    // The sum repeats the full expressions since their aliases are not readable at this level. The
    // flags change only this total: with 100 bought, 20 from other lots and 5 from the hospital,
    // asking for lots alone gives 120, while EntTransfHospital still shows 5. Room transfers
    // appear nowhere but in the total.
    QString total = QLatin1Char('(') + compra + QStringLiteral(" +") + desmame + QStringLiteral(" +") + fase;
    if (IncluiHospital) total += QStringLiteral(" +") + hospital;
    if (IncluiLote) total += QStringLiteral(" + ") + lote;
    if (IncluiSala) total += QStringLiteral(" + ") + sala;
    total += QLatin1Char(')');
    return item(compra, QStringLiteral("EntCompra")) + item(desmame, QStringLiteral("EntDesmame")) +
           item(fase, QStringLiteral("EntTransfFase")) + item(lote, QStringLiteral("EntTransfLote")) +
           item(hospital, QStringLiteral("EntTransfHospital")) + item(total, QStringLiteral("TotalEntradas"));
}

QString TmrSQLMovimentoLote::RetornaExpressaoDadosEntrada(bool PorFase, bool ComPesoRacao, const QString& Fase, bool ComPesoNascimento) {
    const QString E = s().RetornaExpressaoQuantidadeEntradas();
    const QString entrada = QStringLiteral("M.qtAnimais > 0");
    // The means weigh each entry by its animals and divide by E, the entry count supplied by s().
    // The condition and weight used here have to describe the same animals as E, or the mean dates
    // would drift.
    const QString diasEntrada = mediaDias(QStringLiteral("M.dtMovimentacao"), entrada, QStringLiteral("M.qtAnimais"), E);
    const QString diasNascimento = mediaDias(QStringLiteral("M.dtNascimento"), entrada, QStringLiteral("M.qtAnimais"), E);
    const QString dataEntrada = dataMedia(diasEntrada, E);
    const QString dataNascimento = dataMedia(diasNascimento, E);
    // DataNascimento is rounded to a whole day, while DataNascimento2 converts the unrounded mean
    // and so needs its own test for E above zero.
    QString r = item(dataEntrada, QStringLiteral("DataEntrada")) + item(formatada(dataEntrada), QStringLiteral("DataEntradaF")) +
                item(dataNascimento, QStringLiteral("DataNascimento")) +
                item(QStringLiteral("IIF(") + E + QStringLiteral(">0,") + s().GetSQLFloatToDate(diasNascimento) + QStringLiteral(",NULL)"),
                     QStringLiteral("DataNascimento2")) +
                item(formatada(dataNascimento), QStringLiteral("DataNascimentoF")) +
                item(s().RetornaExpressaoMediaArredondada2(), QStringLiteral("IdadeEntrada")) +
                item(s().RetornaExpressaoDivisao(), QStringLiteral("PesoEntrada")) +
                item(s().RetornaExpressaoPesoEntradas(), QStringLiteral("PesoTotalEntrada"));
    // Counts the entry weight only where the feed join found the lot, so that feed is later
    // compared with the weight of the lots that have feed records. The caller must have joined R1.
    if (ComPesoRacao)
        r += item(QStringLiteral("SUM(IIF((M.qtAnimais>0) AND (R1.cdLote IS NOT NULL),M.Peso,0))"), QStringLiteral("PesoEntradaRacao"));
    // By phase, the mean birth date comes from the movements themselves. Otherwise it comes from
    // the lot record: dtMediaNascimento2 when flSituacao2 matches the phase, dtMediaNascimento
    // when it does not. An empty Fase takes the phase from each movement. Both sides are compared
    // as trimmed text, and MAX is there because the query is grouped.
    if (PorFase)
        r += item(dataNascimento, QStringLiteral("DataMediaNasc"));
    else if (Fase.trimmed().isEmpty())
        r += item(QStringLiteral("MAX(IIF(Trim(L.flSituacao2)=Trim(CAST(M.cdFase AS VARCHAR(5))),L.dtMediaNascimento2,L.dtMediaNascimento))"),
                  QStringLiteral("DataMediaNasc"));
    else
        r += item(QStringLiteral("MAX(IIF(Trim(L.flSituacao2)=") + TextoSQL(Fase.trimmed()) +
                      QStringLiteral(",L.dtMediaNascimento2,L.dtMediaNascimento))"),
                  QStringLiteral("DataMediaNasc"));
    if (ComPesoNascimento) {
        // The divisor falls back to 1 when there are no piglets with a birth weight. If the
        // caller's join leaves X empty for the whole group, the sums are NULL and so is the
        // result, which keeps "unknown" apart from zero.
        r += item(QStringLiteral(" SUM(X.PesoNasc*X.Leitoes)/IIF(SUM(X.Leitoes)>0,SUM(X.Leitoes),1)"), QStringLiteral("PesoNasc"));
        r += item(QStringLiteral(" SUM(X.PesoNasc*X.Leitoes)"), QStringLiteral("PesoTotalNasc"));
    }
    return r;
}

QString TmrSQLMovimentoLote::RetornaExpressaoSaidas(bool IncluiHospital, bool IncluiLote, bool IncluiSala, bool IncluiOutrasSaidas) {
    const bool mult = multiplicadora();
    const QString N = QStringLiteral("'N'"), L = QStringLiteral("'L'"), A = QStringLiteral("'A'");
    // In the multiplier edition a normal sale counts only with class 'A', and classes 'LE' and
    // 'LO' go to the selection column. Elsewhere the class is ignored and the selection column is
    // a typed NULL, so the alias exists in both editions.
    const QString normal = mult ? venda(N, A) : venda(N);
    const QString selecao = mult ? venda(N, QStringLiteral("'LE','LO'")) : QStringLiteral("CAST(NULL AS INTEGER)");
    const QString desclassificado = mult ? venda(L, A) : venda(L);
    QString r = item(normal, QStringLiteral("SaiVendaNormal"));
    // SaiOutrasSaidas already contains donations and own consumption, so never add the three
    // together. RetornaColunasSaidas reads several aliases of this block, SaiVendaSelecao among
    // them, so a query that uses it must pass IncluiOutrasSaidas as true.
    if (IncluiOutrasSaidas) {
        r += item(desclassificado, QStringLiteral("SaiVendaDesclassificado")) + item(selecao, QStringLiteral("SaiVendaSelecao")) +
             item(venda(QStringLiteral("'D'")), QStringLiteral("SaiDoacao")) + item(venda(QStringLiteral("'A'")), QStringLiteral("SaiAutoConsumo")) +
             item(venda(QStringLiteral("'P','D','A'")), QStringLiteral("SaiOutrasSaidas"));
    }
    r += item(kSaiMorte, QStringLiteral("SaiMorte")) + item(kSaiVenda, QStringLiteral("SaiVenda")) +
         item(kSaiReposicao, QStringLiteral("SaiReposicao")) + item(kSaiTransfFase, QStringLiteral("SaiTransfFase")) +
         item(kSaiTransfLote, QStringLiteral("SaiTransfLote")) + item(kSaiTransfHospital, QStringLiteral("SaiTransfHospital")) +
         item(kSaiMorteAproveitavel, QStringLiteral("SaiMorteAproveitavel"));
    // kSaiVenda takes every kind of sale, so the split columns must not be added again. With 80
    // sold, 5 replaced, 10 moved on to another phase, 2 usable deaths and 3 deaths, the total is
    // 97 and the 3 stay in SaiMorte alone.
    QString total = QLatin1Char('(') + kSaiVenda + QStringLiteral(" +") + kSaiReposicao + QStringLiteral(" + ") + kSaiTransfFase +
                    QStringLiteral(" + ") + kSaiMorteAproveitavel + QStringLiteral(" + ") + kSaiDesmame;
    if (IncluiHospital) total += QStringLiteral(" + ") + kSaiTransfHospital;
    if (IncluiLote) total += QStringLiteral(" + ") + kSaiTransfLote;
    if (IncluiSala) total += QStringLiteral(" + ") + kSaiTransfSala;
    total += QLatin1Char(')');
    return r + item(total, QStringLiteral("TotalSaidas"));
}

QString TmrSQLMovimentoLote::RetornaExpressaoDadosSaida(bool ComPesoRacao) {
    const QString X = s().RetornaCondicaoSaidas();
    const QString S = s().RetornaExpressaoSomaQuantidade();
    // The weight adds qtAnimaisPosAbate because usable deaths keep their count there; with
    // qtAnimais alone their exit dates would weigh nothing.
    const QString dataSaida = dataMedia(mediaDias(QStringLiteral("M.dtMovimentacao"), X, QStringLiteral("ABS(M.qtAnimais+M.qtAnimaisPosAbate)"), S), S);
    QString r = item(dataSaida, QStringLiteral("DataSaida")) + item(formatada(dataSaida), QStringLiteral("DataSaidaF")) +
                item(s().RetornaExpressaoMediaArredondada(), QStringLiteral("IdadeSaida")) +
                item(s().RetornaExpressaoDivisao2(), QStringLiteral("PesoSaida")) + item(s().RetornaExpressaoSomaPeso(), QStringLiteral("PesoTotalSaida"));
    if (ComPesoRacao)
        r += item(QStringLiteral("SUM(IIF(") + X + QStringLiteral(" AND (R1.cdLote IS NOT NULL),M.Peso,0))"), QStringLiteral("PesoSaidaRacao"));
    const QString vendaNormal = QStringLiteral("M.flTipo IN ('V') AND M.flTipoVenda IN ('N')");
    const QString n = QStringLiteral("ABS(SUM(IIF(") + vendaNormal + QStringLiteral(",M.qtAnimais,0)))");
    // Total weight over animals sold: 2000 for 20 animals gives 100. A group without normal sales
    // gives 0 instead of dividing by zero, and the next column does the same over all sales.
    r += item(QStringLiteral("IIF(") + n + QStringLiteral(">0, SUM(IIF(") + vendaNormal + QStringLiteral(",M.Peso,0))/") + n + QStringLiteral(", 0)"),
              QStringLiteral("PesoSaidaVenda"));
    r += item(QStringLiteral("IIF(") + kSaiVenda + QStringLiteral(">0, SUM(IIF(M.flTipo IN ('V'),M.Peso,0))/") + kSaiVenda + QStringLiteral(", 0)"),
              QStringLiteral("PesoSaidaVenda2"));
    return r;
}

QString TmrSQLMovimentoLote::RetornaColunasEntradas(bool Agregado, const QString& Fase) {
    const QString F = faseSQL(Fase);
    const QString T = semTransfFase();
    const QString sps = letra(ContextoGranja.flSPS), preCreche = letra(ContextoGranja.flPreCreche);
    const QString hospital = letra(ContextoGranja.flHospital);
    const QString desmameCreche = F + QStringLiteral("=4 AND ") + preCreche + QStringLiteral("='N' AND ") + sps + QStringLiteral(" IN ('U','D', 'C')");
    // The order of the tests decides. Phase 3 shows weanings, and so does phase 4 on a farm 'U',
    // 'D' or 'C' without pre-nursery. Next come purchases when semTransfFase holds, and phase
    // transfers otherwise. On a farm 'U', phase 5 therefore shows EntTransfFase. Values and labels
    // go through the same function, so they cannot take different branches.
    auto escolhe1 = [&](const QString& desmame, const QString& compra, const QString& transf) {
        return QStringLiteral("IIF(") + F + QStringLiteral("=3, ") + desmame + QStringLiteral(", IIF(") + desmameCreche + QStringLiteral(", ") +
               desmame + QStringLiteral(", IIF(") + T + QStringLiteral(", ") + compra + QStringLiteral(", ") + transf + QStringLiteral(")))");
    };
    // When purchases have moved up to the first slot, the later slots move up too: lot transfers
    // take the second instead of repeating the purchases.
    auto se = [&](const QString& a, const QString& b) { return QStringLiteral("IIF(") + T + QStringLiteral(", ") + a + QStringLiteral(", ") + b + QLatin1Char(')'); };
    // Left open on purpose: each use appends the value and the closing parenthesis.
    const QString semHospital = QStringLiteral("IIF(") + hospital + QStringLiteral("='N', NULL, ");
    const QString nmTransfLote = rotulo(QStringLiteral("Transf. Lote")), nmCompra = rotulo(QStringLiteral("Compra"));

    QString r = item(escolhe1(QStringLiteral("EntDesmame"), QStringLiteral("EntCompra"), QStringLiteral("EntTransfFase")), QStringLiteral("Entrada1")) +
                item(escolhe1(rotulo(QStringLiteral("Desmame")), nmCompra, rotulo(QStringLiteral("Transf. Fase"))), QStringLiteral("nmEntrada1")) +
                item(se(QStringLiteral("EntTransfLote"), QStringLiteral("EntCompra")), QStringLiteral("Entrada2")) +
                item(se(nmTransfLote, nmCompra), QStringLiteral("nmEntrada2"));
    if (!Agregado) {
        const QString nmHospital = rotulo(QStringLiteral("Hospital"));
        r += item(se(QStringLiteral("EntTransfHospital"), QStringLiteral("EntTransfLote")), QStringLiteral("Entrada3")) +
             item(se(nmHospital, nmTransfLote), QStringLiteral("nmEntrada3")) +
             item(semHospital + QStringLiteral("EntTransfHospital)"), QStringLiteral("Entrada4")) +
             item(semHospital + nmHospital + QLatin1Char(')'), QStringLiteral("nmEntrada4"));
    } else {
        // In the aggregated layout the third slot stays NULL when the columns have moved up, and
        // the hospital keeps the fourth slot under the farm's own term.
        r += item(se(QStringLiteral("NULL"), QStringLiteral("EntTransfLote")), QStringLiteral("Entrada3")) +
             item(se(QStringLiteral("NULL"), nmTransfLote), QStringLiteral("nmEntrada3")) +
             item(semHospital + QStringLiteral("EntTransfHospital)"), QStringLiteral("Entrada4")) +
             item(semHospital + rotuloTermo(ContextoGranja.TermoHospital()) + QLatin1Char(')'), QStringLiteral("nmEntrada4"));
    }
    return r;
}

QString TmrSQLMovimentoLote::RetornaColunasSaidas(bool Agregado, const QString& Fase) {
    const QString F = faseSQL(Fase);
    const bool mult = multiplicadora();
    const QString sufixo = Agregado ? QString() : QStringLiteral(":");
    const QString nmSaida1 = rotulo(mult ? QStringLiteral("Venda de Abate") : QStringLiteral("Venda Normal"), sufixo);
    const QString hospital = letra(ContextoGranja.flHospital);
    QString r = item(QStringLiteral("SaiVendaNormal"), QStringLiteral("Saida1")) + item(nmSaida1, QStringLiteral("nmSaida1"));
    if (Agregado) {
        if (mult) {
            r += item(QStringLiteral("SaiVendaDesclassificado"), QStringLiteral("Saida2")) +
                 item(rotulo(QStringLiteral("Venda Desc.")), QStringLiteral("nmSaida2"));
        } else {
            // On a farm 'U' whose last lot phase is 4, a row of phase 4 shows its phase transfers
            // as declassification, while a row of phase 3 shows the declassified sales. Value and
            // label share this condition.
            const QString upl = QStringLiteral("(") + letra(ContextoGranja.flSPS) + QStringLiteral("='U') AND (") + F + QLatin1Char('=') +
                                QString::number(ContextoGranja.UltimaFaseLote()) + QLatin1Char(')');
            r += item(QStringLiteral("IIF(") + upl + QStringLiteral(", SaiTransfFase, SaiVendaDesclassificado)"), QStringLiteral("Saida2")) +
                 item(QStringLiteral("IIF(") + upl + QStringLiteral(", ") + rotulo(QStringLiteral("Desclassificação")) + QStringLiteral(", ") +
                          rotulo(QStringLiteral("Venda Desc.")) + QLatin1Char(')'),
                      QStringLiteral("nmSaida2"));
        }
        r += item(QStringLiteral("(SaiDoacao+SaiAutoConsumo)"), QStringLiteral("Saida3")) +
             item(rotulo(QStringLiteral("Outras saídas")), QStringLiteral("nmSaida3")) + item(textoMortes(), QStringLiteral("Saida4")) +
             item(rotuloMortes({}), QStringLiteral("nmSaida4")) + item(QStringLiteral("SaiReposicao"), QStringLiteral("Saida5")) +
             item(rotulo(QStringLiteral("Reposição")), QStringLiteral("nmSaida5")) + item(QStringLiteral("SaiTransfLote"), QStringLiteral("Saida6")) +
             item(rotulo(QStringLiteral("Transf. Lote")), QStringLiteral("nmSaida6"));
        // The text from s() is placed between Saida6 and Saida8 with only a line break added, so
        // it has to bring its own final comma.
        r += s().RetornaExpressaoSaidaTransfFase(F) + QLatin1Char('\n');
        r += item(QStringLiteral("IIF(") + hospital + QStringLiteral("='N', NULL, SaiTransfHospital)"), QStringLiteral("Saida8")) +
             item(QStringLiteral("IIF(") + hospital + QStringLiteral("='N', NULL, ") + rotuloTermo(ContextoGranja.TermoHospital()) + QLatin1Char(')'),
                  QStringLiteral("nmSaida8")) +
             item(QStringLiteral("CAST(NULL AS INTEGER)"), QStringLiteral("Saida9")) + item(QStringLiteral("CAST(NULL AS VARCHAR(100))"), QStringLiteral("nmSaida9"));
    } else {
        // The order differs from the aggregated layout: deaths are Saida5 here and Saida4 there,
        // replacements Saida8 here and Saida5 there. A layout written for one cannot read the
        // other by number.
        r += item(QStringLiteral("SaiVendaDesclassificado"), QStringLiteral("Saida2")) +
             item(rotulo(QStringLiteral("Venda desclassificados"), sufixo), QStringLiteral("nmSaida2")) +
             item(QStringLiteral("SaiAutoConsumo"), QStringLiteral("Saida3")) + item(rotulo(QStringLiteral("Auto-consumo"), sufixo), QStringLiteral("nmSaida3")) +
             item(QStringLiteral("SaiDoacao"), QStringLiteral("Saida4")) + item(rotulo(QStringLiteral("Doação"), sufixo), QStringLiteral("nmSaida4")) +
             item(textoMortes(), QStringLiteral("Saida5")) + item(rotuloMortes(sufixo), QStringLiteral("nmSaida5")) +
             item(QStringLiteral("SaiTransfLote"), QStringLiteral("Saida6")) + item(rotulo(QStringLiteral("Transf. Lote"), sufixo), QStringLiteral("nmSaida6")) +
             item(QStringLiteral("SaiTransfHospital"), QStringLiteral("Saida7")) + item(rotulo(QStringLiteral("Hospital"), sufixo), QStringLiteral("nmSaida7")) +
             item(QStringLiteral("SaiReposicao"), QStringLiteral("Saida8")) + item(rotulo(QStringLiteral("Reposição"), sufixo), QStringLiteral("nmSaida8"));
        // Appended as it comes, so this text too must end with a comma before Saida10 follows.
        r += s().RetornaExpressaoSaidaDesclassificacao(F);
    }
    // Outside the multiplier edition the value is NULL, but the label is still written.
    r += item(QStringLiteral("SaiVendaSelecao"), QStringLiteral("Saida10")) + item(rotulo(QStringLiteral("Venda de Seleção")), QStringLiteral("nmSaida10"));
    return r;
}

QString TmrSQLMovimentoLote::RetornaExpressaoPercMortalidade() {
    // The decimal constant comes first so that the division is not done in integers, which
    // Firebird truncates: 3 deaths in 120 entries give 2.5. Usable deaths are not part of SaiMorte
    // and do not raise the rate.
    return QStringLiteral(" IIF(tbl1.TotalEntradas>0,100.00000*tbl1.SaiMorte/tbl1.TotalEntradas,0) AS PercMortalidade,\n");
}

QString TmrSQLMovimentoLote::RetornaExpressaoGPD(const QString& PesoFinal, const QString& IdadeFinal) {
    // Both arguments are pasted in as SQL, so they must be expressions of the level that holds
    // PesoEntrada and IdadeEntrada. Going from 7 to 25 in weight between ages 23 and 63 gives 18 /
    // 40 = 0.45. When the ages do not differ the divisor is 1, so the gain itself is returned.
    const QString ganho = QStringLiteral("(") + PesoFinal + QStringLiteral("-PesoEntrada)");
    const QString dias = QStringLiteral("(") + IdadeFinal + QStringLiteral("-IdadeEntrada)");
    return item(QStringLiteral("IIF(") + ganho + QStringLiteral(">0, ") + ganho + QStringLiteral(", 0)"), QStringLiteral("GanhoPesoLeitao")) +
           item(QStringLiteral("IIF(") + ganho + QStringLiteral(">0, ") + ganho + QStringLiteral("/IIF(") + dias + QStringLiteral(">0, ") + dias +
                    QStringLiteral(", 1), 0)"),
                QStringLiteral("GPD"));
}

QString TmrSQLMovimentoLote::RetornaExpressaoRacaoLeitao() {
    // With 3000 of feed, 100 animals in and 4 deaths, "E" gives 30 and "S" gives 31.25. For
    // another setting the select list has no RacaoLeitao column at all, so whatever reads the
    // query must cope with its absence.
    const QString tipo = ContextoGranja.Flag(QStringLiteral("flTipoCalculoConsumoRacao")).trimmed().toUpper();
    if (tipo == QLatin1String("E")) return QStringLiteral("TotalRacao/IIF(TotalEntradas>0,TotalEntradas,1) AS RacaoLeitao,\n");
    if (tipo == QLatin1String("S"))
        return QStringLiteral("TotalRacao/IIF((TotalEntradas - SaiMorte)>0,(TotalEntradas - SaiMorte),1) AS RacaoLeitao,\n");
    return {};
}

QString TmrSQLMovimentoLote::RetornaExpressaoConversao(bool PorFase, bool Agregado) {
    // PorFase wins over Agregado. The aggregated form reads PesoSaidaRacao and PesoEntradaRacao,
    // which exist only if both the entry and the exit data were built with ComPesoRacao.
    const QString G = PorFase ? QStringLiteral("((PesoSaida-PesoEntrada)*TotalSaidas)")
                      : Agregado ? QStringLiteral("(PesoSaidaRacao-PesoEntradaRacao)")
                                 : QStringLiteral("(PesoTotalSaida-PesoTotalEntrada)");
    // Feed divided by gain, only when both are above zero: 100 exits going from 7 to 25 gain 1800,
    // and 3600 of feed gives 2. A loss of weight or no feed gives 0.
    return G + QStringLiteral(" as GanhoPesoTotal,\n IIF((") + G + QStringLiteral(" > 0 AND TotalRacao > 0), (TotalRacao / ") + G +
           QStringLiteral("), 0)");
}

QString TmrSQLMovimentoLote::RetornaExpressaoTipificacao(const QString& Fase) {
    const QString F = faseSQL(Fase);
    // Counts the animals whose load has a value above zero in the given field. Each mean divides
    // by the count for its own field, so animals without that measurement do not pull it down: 50
    // animals at 58 and 30 at zero still average 58.
    auto C = [](const QString& campo) {
        return QStringLiteral("SUM(IIF((I.cdCargaAnimal IS NOT NULL) AND (I.") + campo + QStringLiteral(" > 0), ABS(M.qtAnimais), 0))");
    };
    auto media = [&](const QString& soma, const QString& campo) {
        return soma + QStringLiteral("/IIF(") + C(campo) + QStringLiteral(">0, ") + C(campo) + QStringLiteral(", 1)");
    };
    // The carcass weight comes from s() as each movement's share, hence the plain sum without
    // multiplying by the animals as the other typing means do.
    const QString pesoTotal = QStringLiteral("SUM(") + s().RetornaRateioPesoCarcaca(QStringLiteral("M")) + QLatin1Char(')');
    auto nome = [&](const QString& texto, const QString& sufixo) {
        return QStringLiteral("IIF(") + F + QStringLiteral("=6, ") + rotulo(texto, sufixo) + QStringLiteral(", NULL)");
    };
    const QString dp = QStringLiteral(":");
    return item(C(QStringLiteral("PesoCarcacas")), QStringLiteral("QuantAnimaisCarcaca")) + item(pesoTotal, QStringLiteral("TipifPesoTotal")) +
           item(media(pesoTotal, QStringLiteral("PesoCarcacas")), QStringLiteral("TipifPesoMedio")) +
           item(media(QStringLiteral("SUM(I.PercCarneMagra*ABS(M.qtAnimais))"), QStringLiteral("PercCarneMagra")), QStringLiteral("TipifPercCarneMagra")) +
           item(media(QStringLiteral("SUM(I.PercBonificacao*ABS(M.qtAnimais))"), QStringLiteral("PercBonificacao")),
                QStringLiteral("TipifPercBonificacao")) +
           item(media(QStringLiteral("SUM(I.vlEspToucinho*ABS(M.qtAnimais))"), QStringLiteral("vlEspToucinho")), QStringLiteral("TipifEspToucinho")) +
           item(nome(QStringLiteral("Tipificação da Carcaça"), {}), QStringLiteral("nmTipificacao")) +
           item(nome(QStringLiteral("Peso total"), dp), QStringLiteral("nmTipifPesoTotal")) +
           item(nome(QStringLiteral("Peso médio"), dp), QStringLiteral("nmTipifPesoMedio")) +
           item(nome(QStringLiteral("% Carne Magra"), dp), QStringLiteral("nmTipifPercCarneMagra")) +
           item(nome(QStringLiteral("% Bonificação"), dp), QStringLiteral("nmTipifPercBonificacao")) +
           item(nome(QStringLiteral("Esp. de Toucinho"), dp), QStringLiteral("nmTipifEspToucinho"));
}

QString TmrSQLMovimentoLote::RetornaPesoMedioNascimentoLotes() {
    // Litters with no birth weight are left out of both sums, so they do not lower the mean: 10
    // piglets at 1.4 and 30 at 1.6 give 62 / 40 = 1.55 with Leitoes = 40. A lot without such
    // litters has no row here. The text ends after the parenthesis, and the caller adds the alias
    // X and the join.
    return QStringLiteral(
               "(  SELECT D.cdLote, Sum(P.PesoMedioNascimento*D.nuDesmamado)/IIf(Sum(D.nuDesmamado)>0,Sum(D.nuDesmamado),1) AS PesoNasc,\n") +
           QStringLiteral(" Sum(D.nuDesmamado) AS Leitoes \n") +
           QStringLiteral(" FROM emrDesmame AS D INNER JOIN emrParto AS P ON D.cdCobertura = P.cdCobertura\n") +
           QStringLiteral(" WHERE (P.PesoMedioNascimento > 0) AND (d.nuDesmamado > 0) GROUP BY D.cdLote) ");
}
