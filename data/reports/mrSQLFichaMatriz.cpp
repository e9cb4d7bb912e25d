/*
 * Produces the sow card and the lists printed with it: vaccinations, piglet deaths and vaccine
 * forecasts. For the card, GeraFichaMatriz turns the selection into SQL, fills the work tables
 * CobRel and FichaMatrizResumo inside one transaction, reads plain values with a single select and
 * composes the lines in the program. The lines then go straight to the caller's query or, for two
 * cards on a sheet, through FichaMatriz, where they are counted and sorted. The selection travels
 * as text placed inside IN (...): either sow codes or the select of the stored group. The names in
 * nomesFicha, valoresLidos and the composed values have to agree, because everything is looked up
 * by name.
 */
#include "data/reports/mrSQLFichaMatriz.h"
#include "core/sql/RotuloSQL.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/ConexaoValores.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/text/Traduz.h"
#include "core/util/Excecoes.h"
#include "data/herd/IndicesDesligados.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"

#include <QHash>
#include <QRegularExpression>
#include <map>
#include <utility>
#include <vector>

namespace {

TmrCustomSQL& s() { return mrSQLFirebird; }

// A translated text as a VARCHAR literal ("&" removed).
QString texto(const QString& t, int tamanho = 60) { return TmrCustomSQL::ComoTexto(s().TextoTraduzido(t), tamanho); }
// Wraps a date expression so that the database writes it in the farm's calendar.
QString cal(const QString& data) { return s().GetSQLDataCalendario(data, ContextoGranja.TipoCalendario()); }
// The days from `de` to `ate`.
QString dias(const QString& de, const QString& ate) { return s().GetSQLDiferencaDias(ate, de); }
// The parts are SQL expressions joined by the database's concatenation operator, so fixed text
// among them needs its own quotes.
QString junta(const QStringList& partes) { return partes.join(s().GetSQLConcat()); }

// The cycle condition of "the two last farrowings": the current cycle and the one before,
// two before for a gestating sow; a sow without events counts as cycle 0.
QString condicaoUltimosPartos(const QString& matriz, const QString& ciclo) {
    // The first cycle to show must not exceed the line's cycle. With nuCiclos 5, a sow that is not
    // gestating shows cycles from 4 on (5 - 1), a gestating one from 3 on (5 - 2). The single arg
    // fills all three places of %1.
    return QStringLiteral("IIF(%1.flEstadoReprodutivo='G',(%1.nuCiclos-2),(%1.nuCiclos-1)) <= ").arg(matriz) + ciclo;
}

// The events of the sows (EV): every covering with its farrowing, boars, weanings and the
// occurrences not tied to a reproductive loss, and every skipped heat on a line of its own.
QString eventos(const QString& matrizes, bool grupo) {
    // the boars' subquery takes codes only; for the group it reads the farm's coverings
    const QString machos = s().RetornaReprodutoresCobertura(grupo ? QString() : matrizes);
    // A skipped heat has no covering, farrowing or weaning, but both halves of a UNION need the
    // same number of columns; NULL holds the place.
    const QString nulo = QStringLiteral("NULL");
    // select of the coverings, select of the skipped heats
    const std::vector<std::pair<QString, QString>> colunas{
        {QStringLiteral("C.cdMatriz"), QStringLiteral("O.cdMatriz")},
        {QStringLiteral("P.") + s().RetornaExpressaoDuracaoParto(true), nulo},
        {QStringLiteral("C.cdCobertura"), nulo},
        {QStringLiteral("C.Ciclo"), QStringLiteral("O.CioMarra")},
        {QStringLiteral("C.dtCobertura"), QStringLiteral("O.dtOcorrencia")},
        {QStringLiteral("C.flMaeDeLeite"), nulo},
        {QStringLiteral("C.flInseminacao"), nulo},
        {QStringLiteral("C.IDCobertura"), nulo},
        {QStringLiteral("C.Obs"), nulo},
        {QStringLiteral("P.dtInicioParto"), nulo},
        {QStringLiteral("P.dtFimParto"), nulo},
        {QStringLiteral("P.HoraInicioParto"), nulo},
        {QStringLiteral("P.HoraFimParto"), nulo},
        {QStringLiteral("P.nuVivo"), nulo},
        {QStringLiteral("P.nuRecebido"), nulo},
        {QStringLiteral("P.nuNatimorto"), nulo},
        {QStringLiteral("P.nuMumificado"), nulo},
        {QStringLiteral("P.nuMortoAoNascer"), nulo},
        {QStringLiteral("P.PesoLeitegada AS PesoLeitegadaParto"), nulo},
        {QStringLiteral("P.Obs AS ObsParto"), nulo},
        {QStringLiteral("P.nuLeitoesAbaixo"), nulo},
        {QStringLiteral("FC.nmFuncionario"), nulo},
        {QStringLiteral("MC.Machos"), nulo},
        {QStringLiteral("D.dtDesmame"), nulo},
        {QStringLiteral("D.flDesmameParcial"), nulo},
        {QStringLiteral("D.cdDesmame"), nulo},
        {QStringLiteral("D.nuDesmamado"), nulo},
        {QStringLiteral("D.PesoLeitegada AS PesoLeitegadaDesm"), nulo},
        {QStringLiteral("D.Obs AS ObsDesm"), nulo},
        {QStringLiteral("O.cdOcorrencia"), QStringLiteral("O.cdOcorrencia")},
        {QStringLiteral("O.dtOcorrencia"), QStringLiteral("O.dtOcorrencia")},
        {QStringLiteral("O.Obs AS ObsOcorrencia"), QStringLiteral("O.Obs")},
        {QStringLiteral("T.Prioridade"), QStringLiteral("T.Prioridade")},
        {QStringLiteral("T.cdTipoOcorrencia"), QStringLiteral("T.cdTipoOcorrencia")},
        {QStringLiteral("T.nmTipoOcorrencia"), QStringLiteral("T.nmTipoOcorrencia")},
        {QStringLiteral("Ca.cdCausa"), nulo},
        {QStringLiteral("Ca.nmCausa"), nulo},
    };
    // The pairs are split into the two select lists. Keeping both sides of a column together in
    // one pair is what keeps the halves aligned when a column is added.
    QStringList coberturas, saltos;
    for (const auto& [c, o] : colunas) {
        coberturas << c;
        saltos << o;
    }
    // The result's column names come from the first select, so aliases such as ObsParto are needed
    // only there. The test on cdPerdaReprodRelacionada stands in the ON and not in the WHERE, so a
    // covering without a fitting occurrence keeps its line. A covering with two weanings gives two
    // lines, which linhasFichaComposta tells apart through D1. Type 8 is the skipped heat, taken
    // directly from the occurrences in the second half.
    return QStringLiteral("(SELECT ") + coberturas.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM emrCobertura C"
                          " LEFT JOIN emrParto P ON P.cdMatriz = C.cdMatriz AND P.cdCobertura = C.cdCobertura"
                          " LEFT JOIN emrFuncionario FC ON FC.cdFuncionario = C.cdFuncionario"
                          " LEFT JOIN ") +
           machos +
           QStringLiteral(" MC ON MC.cdCobertura = C.cdCobertura"
                          " LEFT JOIN emrDesmame D ON D.cdMatriz = C.cdMatriz AND D.cdCobertura = C.cdCobertura"
                          " LEFT JOIN emrOcorrencia O ON O.cdCobertura = C.cdCobertura AND O.cdPerdaReprodRelacionada IS NULL"
                          " LEFT JOIN emrTipoOcorrencia T ON T.cdTipoOcorrencia = O.cdTipoOcorrencia"
                          " LEFT JOIN emrCausa Ca ON Ca.cdCausa = O.cdCausa"
                          " WHERE C.cdMatriz IN (") +
           matrizes + QStringLiteral(")") + QStringLiteral(" UNION SELECT ") + saltos.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM emrOcorrencia O INNER JOIN emrTipoOcorrencia T ON T.cdTipoOcorrencia = O.cdTipoOcorrencia"
                          " WHERE O.cdTipoOcorrencia = 8 AND O.cdMatriz IN (") +
           matrizes + QStringLiteral("))");
}

// The card's columns in the order of FichaMatriz.
const QStringList& nomesFicha() {
    // Built on the first call and then kept. A name added here also needs a value in
    // linhasFichaComposta, which throws when it finds none.
    static const QStringList nomes = [] {
        QStringList l;
        for (const char* n : {
            "Ordem", "Pagina", "cdMatriz", "Matriz", "Dias", "flEstadoReprodutivo", "EstadoReprodutivo", "nuCiclos",
            "dtNascimento", "Sala", "nmRaca", "nmFornecedor", "ExisteParcial", "Ciclo", "Tentativas", "lbCiclo", "cdCobertura",
            "dtCobertura", "DataCobertura", "dtPrevisaoParto", "dtPrevisaoRepCio1", "dtPrevisaoRepCio2", "lbPrevisoes",
            "Previsoes", "InfoSaida", "MaeDeLeite", "MaeDeLeite2", "TextoSaltaCio", "flIA", "IDCobertura", "ObsCob", "Machos",
            "FuncionarioCob", "dtInicioParto", "dtFimParto", "DiasGestacaoCiclo", "DuracaoParto", "Leitoes", "Natimortos",
            "Mumificados", "MortosAoNascer", "PesoLeitaoNasc", "ObsParto", "cdDesmame", "dtDesmame", "flDesmameParcial",
            "nuRecebido", "nuDoado", "nuMorto", "nuDesmamado", "PesoLeitaoDesm", "DiasLactacaoCiclo", "ObsDesm", "dtOcorrencia",
            "nmTipoOcorrencia", "nmCausa", "DescricaoOcorrencia", "dtVenda", "PesoSaida", "vlVenda", "nmEntidade",
            "PesoLeitaoNascF", "PesoLeitaoDesmF", "dtCoberturaF", "dtPrevisaoPartoF", "dtInicioPartoF", "dtFimPartoF",
            "dtDesmameF", "dtOcorrenciaF", "dtVendaF", "TotalPartos", "TotalLeitoes", "TotalNatimortos", "TotalMumificados",
            "TotalMortosAoNascer", "PesoLeitegadaParto", "TotalMortes", "TotalDesmames", "TotalDesmamados",
            "PesoLeitegadaDesmame", "DiasGestacao", "DiasLactacao", "MediaLeitoes", "MediaNatimortos", "MediaMumificados",
            "MediaMortosAoNascer", "MediaMortes", "MediaPesoLeitaoNasc", "MediaDesmamados", "MediaPesoLeitaoDesm",
            "IdadePrimeiraCobertura", "lbInformacoes", "lbCruzamento", "cruzamento", "lbTiposParto", "DNP", "PartosFemeaAno",
            "DesmamadosFemeaAno", "lbNuLeitoesAbaixo", "NuLeitoesAbaixo"})
            l << QLatin1String(n);
        return l;
    }();
    return nomes;
}

// The sows' totals (X1), the sow (M) and her events (EV) with what each line reads beside them:
// the FROM and WHERE of the card's select.
QStringList linhasFrom(const QString& matrizes, bool grupo) {
    // The lines end inside a WHERE, so the caller can add "AND ..." directly after them.
    QStringList l;
    // The read starts at the totals, so only sows already in FichaMatrizResumo get a card. EV is
    // joined from the left: a sow without events keeps one line with its event columns NULL. D2
    // folds all weanings of a covering into one row, D1 gives the first partial weaning, and OM
    // the occurrence of types 1, 2 or 9 with the highest code, which explains a sow's exit. Each
    // of these three has at most one row for its key, so they do not multiply the lines.
    l << QStringLiteral("FROM ") + RetornaTabelaTemp(QStringLiteral("FichaMatrizResumo")) + QStringLiteral(" X1")
      << QStringLiteral("LEFT JOIN emrMatriz M ON M.cdMatriz = X1.cdMatriz")
      << QStringLiteral("LEFT JOIN emrRaca R ON R.cdRaca = M.cdRaca")
      << QStringLiteral("LEFT JOIN emrGrupoCobertura GCX ON GCX.cdGrupoCobertura = X1.cdGrupoCobertura")
      << QStringLiteral("LEFT JOIN emrSala SA ON SA.cdSala = M.cdSala")
      << QStringLiteral("LEFT JOIN evdEntidade F ON F.cdEntidade = M.cdEntidade")
      << QStringLiteral("LEFT JOIN ") + eventos(matrizes, grupo) + QStringLiteral(" EV ON EV.cdMatriz = M.cdMatriz")
      << QStringLiteral("LEFT JOIN (SELECT cdMatriz, cdCobertura, MAX(nuRecebido) AS nuRecebidoT, MAX(nuDoado) AS nuDoadoT, MAX(nuMorto) AS nuMortoT")
      << QStringLiteral("           FROM emrDesmame WHERE cdMatriz IN (") + matrizes + QStringLiteral(") GROUP BY cdMatriz, cdCobertura) D2")
      << QStringLiteral("  ON D2.cdMatriz = EV.cdMatriz AND D2.cdCobertura = EV.cdCobertura")
      << QStringLiteral("LEFT JOIN emrVenda V ON V.cdMatriz = M.cdMatriz")
      << QStringLiteral("LEFT JOIN emrCausa CV ON CV.cdCausa = V.cdCausa")
      << QStringLiteral("LEFT JOIN evdEntidade E ON E.cdEntidade = V.cdEntidade")
      << QStringLiteral("LEFT JOIN (SELECT cdCobertura, MIN(cdDesmame) AS cdDesmame FROM emrDesmame")
      << QStringLiteral("           WHERE flDesmameParcial = 'S' AND cdMatriz IN (") + matrizes + QStringLiteral(") GROUP BY cdCobertura) D1")
      << QStringLiteral("  ON D1.cdCobertura = EV.cdCobertura")
      << QStringLiteral("LEFT JOIN (SELECT O.cdMatriz, O.cdTipoOcorrencia AS cdTipoOco, O.dtOcorrencia AS dtOco, O.cdCausa AS cdCausaOco, O.OBS")
      << QStringLiteral("           FROM emrOcorrencia O INNER JOIN (SELECT cdMatriz, MAX(cdOcorrencia) AS cdUltima FROM emrOcorrencia")
      << QStringLiteral("             WHERE cdTipoOcorrencia IN (1,2,9) AND cdMatriz IN (") + matrizes +
             QStringLiteral(") GROUP BY cdMatriz) U ON O.cdOcorrencia = U.cdUltima) OM")
      << QStringLiteral("  ON OM.cdMatriz = M.cdMatriz")
      << QStringLiteral("LEFT JOIN emrCausa CM ON CM.cdCausa = OM.cdCausaOco")
      << QStringLiteral("LEFT JOIN emrGrupoFichaMatriz X ON X.cdMatriz = M.cdMatriz")
      << QStringLiteral("WHERE M.cdMatriz > -999999 AND M.cdMatriz IN (") + matrizes + QLatin1Char(')');
    return l;
}

// ---- the card's lines composed in the program ------------------------------------------------
// Parsing one select of every column's expression cost about 100 ms a card (the engine's parser
// grows with the square of a statement's length); the values it combines come in one short read
// and the program writes the lines, column by column as that select would.

// A text of the card as the database would give it back from its literal.
QString rotulo(const QString& literal) {
    // Takes off the outer quotes and undoes the doubled ones, so 'D''Oeste' in SQL becomes
    // D'Oeste. The text must therefore be a plain quoted literal, without a cast around it.
    QString t = literal.mid(1, literal.size() - 2);
    return t.replace(QStringLiteral("''"), QStringLiteral("'"));
}
// Going through the SQL literal and back gives the card the very wording that a select with
// TextoTraduzido would print.
QString rotuloTraduzido(const QString& t) { return rotulo(s().TextoTraduzido(t)); }

// "x <> ''" of the database: blanks at the end do not count, and NULL is never different.
bool preenchido(const QVariant& v) {
    // Searches from the end for a character other than a blank: "   " is not filled, " a" is. Only
    // the blank counts as padding, as in the database's comparison.
    if (v.isNull()) return false;
    const QString t = v.toString();
    for (qsizetype i = t.size(); i > 0; --i)
        if (t.at(i - 1) != QLatin1Char(' ')) return true;
    return false;
}
// Trimming makes a padded CHAR value such as "S " equal to "S"; NULL equals nothing, so a test on
// a missing column is simply false.
bool igual(const QVariant& v, const char* texto) { return !v.isNull() && v.toString().trimmed() == QLatin1String(texto); }
// NULL is not taken as 0 here: a sow without CicloEntrada does not pass as one that entered at
// cycle 0.
bool igual(const QVariant& v, int n) { return !v.isNull() && v.toLongLong() == n; }

// Concatenation as the database does it: one NULL makes the whole NULL.
QVariant concatena(std::initializer_list<QVariant> partes) {
    QString r;
    for (const QVariant& p : partes) {
        // The NULL carries the text type. Parts that may be missing without spoiling the whole
        // must be passed through ouVazio first: {"Parto", " - ", NULL} gives NULL, not "Parto - ".
        if (p.isNull()) return QVariant(QMetaType(QMetaType::QString));
        r += p.toString();
    }
    return r;
}
// Cuts a text to its column's length; NULL stays NULL and does not turn into an empty text.
QVariant esquerda(const QVariant& v, int n) { return v.isNull() ? v : QVariant(v.toString().left(n)); }
// The counterpart of COALESCE(x, ''), used around the optional parts of a concatenation.
QVariant ouVazio(const QVariant& v) { return v.isNull() ? QVariant(QString()) : v; }
QVariant nulo() { return {}; }
// Like IIF, with NULL when no other value is given. Being a function, it receives both values
// already computed, so each must be computable even when the condition is false.
QVariant se(bool condicao, const QVariant& sim, const QVariant& nao = {}) { return condicao ? sim : nao; }
// The counterpart of COALESCE(x, 0): a missing total enters a sum or a mean as zero.
double real(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
// CAST(n AS DOUBLE) / IIF(d > 0, d, 1); NULL when n is
QVariant razao(const QVariant& n, const QVariant& d) {
    // 24 piglets over 2 farrowings give 12; with 0 or NULL farrowings the divisor becomes 1, so 0
    // piglets give 0 and not a division by zero. Only a NULL numerator makes the result NULL,
    // which is why most means pass theirs through real().
    if (n.isNull()) return QVariant(QMetaType(QMetaType::Double));
    const bool positivo = !d.isNull() && d.toDouble() > 0;
    return n.toDouble() / (positivo ? d.toDouble() : 1.0);
}

// The values the lines are made of, each read once: the sow's and her totals' columns, each
// event's, and the few the database computes (dates, day counts, formatted dates and weights).
std::vector<std::pair<QString, QString>> valoresLidos() {
    // The expected farrowing is the covering date plus the gestation days set for the farm,
    // written into the SQL as a number.
    const QString previsaoParto = QStringLiteral("(EV.dtCobertura + ") + s().getFormatedFloat(ContextoGranja.DiasGestacao_R) + QLatin1Char(')');
    // The mean weight of a piglet; the inner IIF divides by 1 when the count is zero or NULL.
    const QString pesoNasc = QStringLiteral("EV.PesoLeitegadaParto/IIF(EV.nuVivo>0,EV.nuVivo,1)");
    const QString pesoDesm = QStringLiteral("EV.PesoLeitegadaDesm/IIF(EV.nuDesmamado>0,EV.nuDesmamado,1)");
    // Each pair is the name used by the lines and the expression the database evaluates.
    // Tentativas numbers the coverings of a cycle: two earlier ones give 2 + 1 = 3 on a covering
    // line, while a skipped heat after the same two adds nothing and shows 2. OrdemFicha is the
    // place in the group, or the sow's code when she is not in one.
    std::vector<std::pair<QString, QString>> v{
        {QStringLiteral("Matriz"), s().RetornaIdentificacaoAnimal(QStringLiteral("M"), QStringLiteral("R"))},
        {QStringLiteral("Dias"), dias(QStringLiteral("M.dtNascimento"), s().GetSQLDataCorrente())},
        {QStringLiteral("Tentativas"), QStringLiteral("((SELECT COUNT(*) FROM emrCobertura CT WHERE CT.cdMatriz = EV.cdMatriz AND CT.Ciclo = EV.Ciclo"
                                                      " AND CT.flMaeDeLeite = 'N' AND CT.dtCobertura < EV.dtCobertura) + IIF(EV.cdTipoOcorrencia = 8,0,1))")},
        {QStringLiteral("dtPrevisaoParto"), previsaoParto},
        {QStringLiteral("dtPrevisaoRepCio1"), QStringLiteral("(EV.dtCobertura + 21)")},
        {QStringLiteral("dtPrevisaoRepCio2"), QStringLiteral("(EV.dtCobertura + 42)")},
        {QStringLiteral("PesoNasc"), pesoNasc},
        {QStringLiteral("PesoDesm"), pesoDesm},
        {QStringLiteral("PesoNascF"), s().GetSQLFormatFloat(pesoNasc, QStringLiteral("#,0.000"))},
        {QStringLiteral("PesoDesmF"), s().GetSQLFormatFloat(pesoDesm, QStringLiteral("#,0.000"))},
        {QStringLiteral("DiasGestacaoCiclo"), dias(QStringLiteral("EV.dtCobertura"), QStringLiteral("EV.dtInicioParto"))},
        {QStringLiteral("DiasLactacaoCiclo"), dias(QStringLiteral("EV.dtInicioParto"), QStringLiteral("EV.dtDesmame"))},
        {QStringLiteral("DiasOcorrencia"), s().GetSQLIntToStr(dias(QStringLiteral("EV.dtCobertura"), QStringLiteral("EV.dtOcorrencia")), 10)},
        {QStringLiteral("TipoMaiusculo"), s().GetSQLUpper(QStringLiteral("EV.nmTipoOcorrencia"))},
        {QStringLiteral("IdadePrimeiraCobertura"), QStringLiteral("M.dtPrimeiraCobertura-M.dtNascimento")},
        {QStringLiteral("OrdemFicha"), QStringLiteral("IIF(X.cdMatriz IS NOT NULL,X.Ordem,M.cdMatriz)")},
    };
    // the dates as the farm's calendar shows them: the program writes the day/month/year ones
    if (ContextoGranja.TipoCalendario() != QLatin1Char('G')) {
        // These names exist only when the calendar is not 'G'. The same ten are asked for when the
        // lines are composed, where the function data chooses between them and the plain dates.
        const std::pair<const char*, QString> datas[] = {
            {"fCobertura", QStringLiteral("EV.dtCobertura")},       {"fPrevisaoParto", previsaoParto},
            {"fRepCio1", QStringLiteral("(EV.dtCobertura + 21)")}, {"fRepCio2", QStringLiteral("(EV.dtCobertura + 42)")},
            {"fInicioParto", QStringLiteral("EV.dtInicioParto")},   {"fFimParto", QStringLiteral("EV.dtFimParto")},
            {"fDesmame", QStringLiteral("EV.dtDesmame")},           {"fOcorrencia", QStringLiteral("EV.dtOcorrencia")},
            {"fVenda", QStringLiteral("V.dtVenda")},                {"fSaida", QStringLiteral("OM.dtOco")}};
        // The whole expression goes to the calendar function, so computed dates such as the
        // covering plus 21 days are converted as well.
        for (const auto& [nome, data] : datas) v.push_back({QLatin1String(nome), cal(data)});
    }
    // Columns taken as they are. Several tables share a column name (nmEntidade of E and F,
    // nmCausa of EV, CV and CM), so the alias stays part of the name.
    const char* colunas[] = {
        "M.cdMatriz", "M.flEstadoReprodutivo", "M.nuCiclos", "M.dtNascimento", "M.cdSala", "M.nuBaia", "M.flSituacao", "M.flPreDescarte",
        "M.ID1", "M.ID2", "M.CicloEntrada", "M.flCompraGestante", "SA.nmSala", "R.nmRaca", "F.nmEntidade", "D1.cdDesmame",
        "EV.Ciclo", "EV.cdCobertura", "EV.dtCobertura", "EV.flMaeDeLeite", "EV.flInseminacao", "EV.IDCobertura", "EV.Obs", "EV.Machos",
        "EV.nmFuncionario", "EV.dtInicioParto", "EV.dtFimParto", "EV.nuVivo", "EV.nuRecebido", "EV.nuNatimorto", "EV.nuMumificado",
        "EV.nuMortoAoNascer", "EV.ObsParto", "EV.cdDesmame", "EV.dtDesmame", "EV.flDesmameParcial", "EV.nuDesmamado", "EV.ObsDesm",
        "EV.dtOcorrencia", "EV.nmTipoOcorrencia", "EV.cdTipoOcorrencia", "EV.cdOcorrencia", "EV.ObsOcorrencia", "EV.cdCausa",
        "EV.nmCausa", "EV.Prioridade", "EV.nuLeitoesAbaixo", "D2.nuRecebidoT", "D2.nuDoadoT", "D2.nuMortoT", "V.dtVenda",
        "V.PesoSaida", "V.Valor", "E.nmEntidade", "CV.nmCausa", "OM.OBS", "OM.dtOco", "CM.nmCausa", "GCX.nmGrupoCobertura", "X.Ordem",
        "X1.TotalPartos", "X1.TotalLeitoes", "X1.TotalNatimortos", "X1.TotalMumificados", "X1.TotalMortosAoNascer",
        "X1.PesoLeitegadaParto", "X1.TotalMortes", "X1.TotalDesmames", "X1.TotalDesmamados", "X1.PesoLeitegadaDesmame",
        "X1.DiasGestacao", "X1.DiasLactacao", "X1.SomaDNP", "X1.TotalDNP", "X1.TotalDesmamesSemMaeLeite"};
    for (const char* c : colunas) {
        const QString e = QLatin1String(c);
        // "EV.Ciclo" is stored under "EV_Ciclo". The copy is needed because replace changes the
        // string it is called on, while the second member keeps the dot for the SQL.
        v.push_back({QString(e).replace(QLatin1Char('.'), QLatin1Char('_')), e});
    }
    // The same expression that eventos takes from emrParto, read here from EV under a fixed name.
    v.push_back({QStringLiteral("EV_Duracao"), QStringLiteral("EV.") + s().RetornaExpressaoDuracaoParto()});
    return v;
}

// The composed card: every inner vector has one value for each name, in the same position.
struct TLinhasFicha {
    QStringList nomes;  // the columns of FichaMatriz, in its order
    std::vector<std::vector<QVariant>> linhas;
};

// One read of the values, in the card's order, and each line composed from them.
TLinhasFicha linhasFichaComposta(TvdConnection* conexao, const QString& matrizes, bool grupo, const QString& condicao) {
    const auto lidos = valoresLidos();
    // no aliases: the parse grows with the text, and each value is found by its place
    QStringList l{QStringLiteral("SELECT")};
    // Maps the name, in capitals, to its position in the select; since the columns carry no alias,
    // this position is the only way back to a value.
    QHash<QString, int> indice;
    for (size_t i = 0; i < lidos.size(); ++i) {
        // A comma follows every expression except the last, which stands directly before the FROM.
        l << QStringLiteral("  ") + lidos[i].second + (i + 1 < lidos.size() ? QStringLiteral(",") : QString());
        indice.insert(lidos[i].first.toUpper(), int(i));
    }
    l << linhasFrom(matrizes, grupo);
    // Extends the WHERE that linhasFrom leaves open.
    if (!condicao.isEmpty()) l << QStringLiteral("AND ") + condicao;
    // ORDER BY accepts a column's position counted from 1: OrdemFicha has index 15, so the
    // statement says 16. On the same date flDesmameParcial DESC puts a partial weaning ('S')
    // before the final one ('N').
    l << QStringLiteral("ORDER BY ") + QString::number(indice.value(QStringLiteral("ORDEMFICHA")) + 1) +
             QStringLiteral(", EV.Ciclo, EV.dtCobertura, EV.dtDesmame, EV.flDesmameParcial DESC, EV.cdDesmame, EV.dtOcorrencia, EV.Prioridade");
    // A separate query, so the caller's stays as it was until the lines are ready.
    TvdQuery leitura(conexao);
    ConvencoesSQL::Abre(leitura, l.join(QLatin1Char('\n')));

    // the texts, translated once
    const QString tVazia = rotuloTraduzido(QStringLiteral("Vazia")), tGestante = rotuloTraduzido(QStringLiteral("Gestante")),
                  tLactante = rotuloTraduzido(QStringLiteral("Lactante")), tSalaBaia = rotuloTraduzido(QStringLiteral("Sala/Baia")),
                  tPrevisoes = rotuloTraduzido(QStringLiteral("Previsões")), tRep1 = rotuloTraduzido(QStringLiteral("1ª Rep.Cio")),
                  tRep2 = rotuloTraduzido(QStringLiteral("2ª Rep.Cio")), tParto = rotuloTraduzido(QStringLiteral("Parto")),
                  tGrupo = rotuloTraduzido(QStringLiteral("Grupo de cobertura")), tMaeDeLeite = rotuloTraduzido(QStringLiteral("Mãe de leite")),
                  tRecebidos = rotuloTraduzido(QStringLiteral("leitões recebidos")), tEm = rotuloTraduzido(QStringLiteral("em")),
                  tMatriz = rotuloTraduzido(QStringLiteral("Matriz")),
                  tInfoCobertura = rotuloTraduzido(QStringLiteral("Informações da Cobertura")),
                  tInfoParto = rotuloTraduzido(QStringLiteral("Informações do Parto")),
                  tInfoDesmame = rotuloTraduzido(QStringLiteral("Informações do Desmame"));
    // The change of case happens before the quoting, on the translated word, so that it follows
    // the user's language; maiusculo below does the same with capitals.
    const QString tDias = rotulo(RotuloSQL(TraduzSemAtalho(QStringLiteral("dias")).toLower()));
    auto maiusculo = [](const QString& t) { return rotulo(RotuloSQL(TraduzSemAtalho(t).toUpper())); };
    const QString tPreDescarte = maiusculo(QStringLiteral("Pré-descarte")), tMorte = maiusculo(QStringLiteral("Morte")),
                  tVenda = maiusculo(QStringLiteral("Venda")), tDescarte = maiusculo(QStringLiteral("Descarte"));
    const QString tTiposParto = TmrSQLFichaMatriz::TextoTiposParto();
    // With these two settings the room is printed for every sow; otherwise only for a lactating
    // one.
    const bool localizadas = ContextoGranja.flLocalizacao == QLatin1String("A") || ContextoGranja.flLocalizacao == QLatin1String("M");
    const bool baixaViabilidade = ContextoGranja.flLeitoesBaixaViabilidade == QLatin1String("S");
    // Decides once whether the dates are written here or were already written by the database.
    const bool gregoriano = ContextoGranja.TipoCalendario() == QLatin1Char('G');

    const QStringList& colunas = nomesFicha();
    QStringList nomes;
    // The result's column names are in capitals, while the values below are looked up with the
    // spelling of nomesFicha; the order is the same for both.
    for (const QString& c : colunas) nomes << c.toUpper();
    std::vector<std::vector<QVariant>> linhas;
    linhas.reserve(leitura.RecordCount());
    for (int r = 0; r < leitura.RecordCount(); ++r) {
        // Reads a value of the current row by name, whatever its case. The name must be one that
        // valoresLidos lists, which the assertion checks in debug builds.
        auto v = [&](const char* nome) {
            const auto i = indice.constFind(QString::fromLatin1(nome).toUpper());
            Q_ASSERT(i != indice.constEnd());
            return leitura.Valor(r, i.value());
        };
        // dd/mm/yy, as the database's date mask writes it
        auto data = [&](const char* formatada, const char* valor) -> QVariant {
            // Each date is asked for by two names: the text the database wrote, and the date
            // itself. With the calendar 'G' the first is not in the read at all, so it must not be
            // looked up.
            if (!gregoriano) return v(formatada);
            const QVariant d = v(valor);
            // A missing date stays NULL, so a concatenation holding it becomes NULL as it would in
            // the database.
            return d.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(d.toDate().toString(QStringLiteral("dd/MM/yy")));
        };
        const QVariant fCobertura = data("fCobertura", "EV_dtCobertura"), fPrevisaoParto = data("fPrevisaoParto", "dtPrevisaoParto"),
                       fRepCio1 = data("fRepCio1", "dtPrevisaoRepCio1"), fRepCio2 = data("fRepCio2", "dtPrevisaoRepCio2"),
                       fInicioParto = data("fInicioParto", "EV_dtInicioParto"), fFimParto = data("fFimParto", "EV_dtFimParto"),
                       fDesmame = data("fDesmame", "EV_dtDesmame"), fOcorrencia = data("fOcorrencia", "EV_dtOcorrencia"),
                       fVenda = data("fVenda", "V_dtVenda"), fSaida = data("fSaida", "OM_dtOco");
        // NULL when the covering has no partial weaning.
        const QVariant D1 = v("D1_cdDesmame");
        const bool lider = D1.isNull() || (!v("EV_cdDesmame").isNull() && v("EV_cdDesmame").toLongLong() == D1.toLongLong());
        // A skipped heat has no wet-nurse flag, so both are false on its line.
        const bool propria = igual(v("EV_flMaeDeLeite"), "N"), ama = igual(v("EV_flMaeDeLeite"), "S");
        // The condition for the figures that belong to the sow's own litter, such as stillborn
        // piglets and gestation days.
        const bool liderPropria = propria && lider;
        const bool saltaCio = igual(v("EV_cdTipoOcorrencia"), 8);
        const QVariant estado = v("M_flEstadoReprodutivo"), situacao = v("M_flSituacao");
        const bool ativaGestante = igual(situacao, "A") && igual(estado, "G");
        // The forecasts print only beside the covering that counts now: that of the sow's current
        // cycle, while she is active and gestating, and on a line without an occurrence. The NULL
        // tests come first because a NULL would otherwise be read as cycle 0.
        const bool linhaPrevisoes = ativaGestante && !v("M_nuCiclos").isNull() && !v("EV_Ciclo").isNull() &&
                                    v("M_nuCiclos").toLongLong() == v("EV_Ciclo").toLongLong() && v("EV_cdOcorrencia").isNull() && propria;
        const bool baia = preenchido(v("M_nuBaia"));
        // Gives "Sala/Baia: Norte - 12" for room Norte and pen 12, and "Sala/Baia: 12" when only
        // the pen is known; with neither the text is empty.
        const QVariant sala = se(v("M_cdSala").isNull() && !baia, QString(),
                                 concatena({tSalaBaia, QStringLiteral(": "), ouVazio(v("SA_nmSala")),
                                            se(baia, concatena({QString(v("SA_nmSala").isNull() ? QString() : QStringLiteral(" - ")), v("M_nuBaia")}),
                                               QString())}));
        // Missing dates and details become empty text, so the dashes remain and the exit itself is
        // never lost to a NULL.
        auto saida = [&](const QString& palavra, const QVariant& data, const QVariant& detalhe) {
            return concatena({palavra, QStringLiteral(" - "), ouVazio(data), QStringLiteral(" - "), ouVazio(detalhe)});
        };
        // The first matching case wins. An active sow marked for culling is tested before the
        // gestating case, so a gestating one shows the mark and not her covering group. A sale
        // takes its date and cause from emrVenda, the other exits from the last occurrence OM.
        const QVariant infoSaida =
            igual(situacao, "A") && igual(v("M_flPreDescarte"), "S") ? saida(tPreDescarte, fSaida, v("OM_OBS"))
            : igual(situacao, "M")                                   ? saida(tMorte, fSaida, v("CM_nmCausa"))
            : igual(situacao, "V")                                   ? saida(tVenda, fVenda, v("CV_nmCausa"))
            : igual(situacao, "D")                                   ? saida(tDescarte, fSaida, v("CM_nmCausa"))
            : ativaGestante ? concatena({tGrupo, QStringLiteral(" : "), ouVazio(v("GCX_nmGrupoCobertura"))})
                            : QVariant(QString());
        const bool obsOcorrencia = preenchido(v("EV_ObsOcorrencia"));
        // Built only for a filled note, so an empty one leaves no pair of brackets.
        const QVariant obsEntre = se(obsOcorrencia, concatena({QStringLiteral("("), v("EV_ObsOcorrencia"), QStringLiteral(")")}), QString());
        // Type, days since the covering, and in brackets the cause or, without one, the note: an
        // occurrence 30 days after the covering ends its middle part with "30 dias". Skipped heats
        // are left out because they have their own text.
        const QVariant descricao =
            se(!v("EV_cdOcorrencia").isNull() && !v("EV_cdTipoOcorrencia").isNull() && !saltaCio,
               concatena({v("EV_nmTipoOcorrencia"), QStringLiteral(" - "), v("DiasOcorrencia"), QStringLiteral(" "), tDias,
                          !v("EV_cdCausa").isNull() ? concatena({QStringLiteral(" ("), v("EV_nmCausa"), QStringLiteral(")")}) : obsEntre}),
               QString());
        // Stays NULL on all lines that are not a skipped heat.
        const QVariant textoSaltaCio =
            se(saltaCio, concatena({v("TipoMaiusculo"), QStringLiteral(" "), tEm, QStringLiteral(" "), fOcorrencia, obsEntre}));
        // One text for every row, although only the line chosen by linhaPrevisoes prints it. It is
        // NULL on a row without a covering date, since each date in it is computed from that one.
        const QVariant previsoes = concatena({tRep1, QStringLiteral(" - "), fRepCio1, QStringLiteral("  "), tRep2, QStringLiteral(" - "),
                                              fRepCio2, QStringLiteral("  "), tParto, QStringLiteral(" - "), fPrevisaoParto});
        const QVariant tentativas = v("Tentativas");
        const QVariant ciclo = v("EV_Ciclo");
        // Kept apart from EV_dtCobertura because both DataCobertura and its formatted twin must go
        // blank together on the lines that do not lead.
        const QVariant dataCobertura = se(liderPropria, v("EV_dtCobertura"));
        const QVariant pesoNasc = se(liderPropria, v("PesoNasc"));
        const QVariant ordem = v("X_Ordem");
        QVariant pagina;
        // Two sows share a page numbered with the even place: places 1 and 2 give 2, places 3 and
        // 4 give 4. A sow outside the group has no place and no page.
        if (!ordem.isNull()) pagina = qlonglong(ordem.toLongLong() % 2 > 0 ? ordem.toLongLong() + 1 : ordem.toLongLong());
        QVariant leitoes;
        // A sow's own litter shows the piglets born alive, left blank when there are none; a wet
        // nurse shows those she received.
        if (lider) leitoes = propria ? se(!v("EV_nuVivo").isNull() && v("EV_nuVivo").toLongLong() > 0, v("EV_nuVivo")) : se(ama, v("EV_nuRecebido"));
        // the lifetime means, and the farrowing interval they give
        const QVariant dnp = razao(v("X1_SomaDNP"), v("X1_TotalDNP"));
        // Weanings as a wet nurse are left out of the divisor.
        const QVariant mediaDesmamados = razao(real(v("X1_TotalDesmamados")), v("X1_TotalDesmamesSemMaeLeite"));
        // Starts at zero and not at NULL, so a sow without a usable interval shows 0 farrowings a
        // year.
        QVariant partosAno = 0.0;
        if (!dnp.isNull()) {
            // The length of a mean cycle: non-productive days plus gestation plus lactation. With
            // 12 + 114 + 24 = 150 days, a year of 365.25 days gives about 2.44 farrowings. At
            // least one own weaning is required, as before that the cycle is not complete.
            const double intervalo = dnp.toDouble() + real(v("X1_DiasGestacao")) + real(v("X1_DiasLactacao"));
            if (intervalo > 0 && real(v("X1_TotalDesmamesSemMaeLeite")) > 0) partosAno = 365.25 / intervalo;
        }
        // The age at the first covering is printed only when that covering can be the sow's first:
        // she entered at cycle 0, or at cycle 1 already bought gestating.
        const bool primeiraNaGranja = igual(v("M_CicloEntrada"), 0) || (igual(v("M_CicloEntrada"), 1) && igual(v("M_flCompraGestante"), "S"));
        // The same text that AdicionaColunasInformacoesFichaMatriz builds in SQL, so a change in
        // one belongs in the other. ID1 is not wrapped, so a sow without it gets NULL for the
        // whole text.
        const QVariant idInfo = concatena({tMatriz, QStringLiteral(" "), v("M_ID1"),
                                           preenchido(v("M_ID2")) ? concatena({QStringLiteral(" - "), v("M_ID2")}) : QVariant(QString()),
                                           QStringLiteral("   -   "),
                                           igual(estado, "V") ? tInfoCobertura : igual(estado, "G") ? tInfoParto : tInfoDesmame});

        // Every column of the card under its exact name. Some values appear twice on purpose:
        // dtCobertura stays on all lines of a covering because the final sort of FichaMatriz needs
        // it, while DataCobertura is the one blanked for printing. The texts are cut with esquerda
        // to fixed lengths.
        const std::map<QString, QVariant> valores{
            {QStringLiteral("Ordem"), ordem},
            {QStringLiteral("Pagina"), pagina},
            {QStringLiteral("cdMatriz"), v("M_cdMatriz")},
            {QStringLiteral("Matriz"), v("Matriz")},
            {QStringLiteral("Dias"), v("Dias")},
            {QStringLiteral("flEstadoReprodutivo"), estado},
            {QStringLiteral("EstadoReprodutivo"), igual(estado, "V") ? tVazia : igual(estado, "G") ? tGestante : tLactante},
            {QStringLiteral("nuCiclos"), v("M_nuCiclos")},
            {QStringLiteral("dtNascimento"), v("M_dtNascimento")},
            {QStringLiteral("Sala"), esquerda(localizadas ? sala : se(igual(estado, "L"), sala), 100)},
            {QStringLiteral("nmRaca"), v("R_nmRaca")},
            {QStringLiteral("nmFornecedor"), v("F_nmEntidade")},
            {QStringLiteral("ExisteParcial"), D1},
            {QStringLiteral("Ciclo"), ciclo},
            {QStringLiteral("Tentativas"), tentativas},
            {QStringLiteral("lbCiclo"), se(liderPropria || saltaCio, concatena({ciclo.isNull() ? ciclo : QVariant(ciclo.toString()), QStringLiteral("/"),
                                                                                  tentativas.isNull() ? tentativas : QVariant(tentativas.toString())}))},
            {QStringLiteral("cdCobertura"), v("EV_cdCobertura")},
            {QStringLiteral("dtCobertura"), v("EV_dtCobertura")},
            {QStringLiteral("DataCobertura"), dataCobertura},
            {QStringLiteral("dtPrevisaoParto"), v("dtPrevisaoParto")},
            {QStringLiteral("dtPrevisaoRepCio1"), v("dtPrevisaoRepCio1")},
            {QStringLiteral("dtPrevisaoRepCio2"), v("dtPrevisaoRepCio2")},
            {QStringLiteral("lbPrevisoes"), se(linhaPrevisoes, concatena({tPrevisoes, QStringLiteral(":")}))},
            {QStringLiteral("Previsoes"), se(linhaPrevisoes, esquerda(previsoes, 255))},
            {QStringLiteral("InfoSaida"), esquerda(infoSaida, 200)},
            {QStringLiteral("MaeDeLeite"), se(ama, tMaeDeLeite)},
            {QStringLiteral("MaeDeLeite2"), se(ama, esquerda(concatena({QStringLiteral("("), tRecebidos, QStringLiteral(")")}), 60))},
            {QStringLiteral("TextoSaltaCio"), esquerda(textoSaltaCio, 100)},
            {QStringLiteral("flIA"), igual(v("EV_flInseminacao"), "S") && liderPropria ? QStringLiteral("X") : QString()},
            {QStringLiteral("IDCobertura"), se(lider, v("EV_IDCobertura"))},
            {QStringLiteral("ObsCob"), se(lider, v("EV_Obs"))},
            {QStringLiteral("Machos"), se(lider, v("EV_Machos"))},
            {QStringLiteral("FuncionarioCob"), se(lider, v("EV_nmFuncionario"))},
            {QStringLiteral("dtInicioParto"), se(lider, v("EV_dtInicioParto"))},
            {QStringLiteral("dtFimParto"), se(lider, v("EV_dtFimParto"))},
            {QStringLiteral("DiasGestacaoCiclo"), se(liderPropria, v("DiasGestacaoCiclo"))},
            {QStringLiteral("DuracaoParto"), se(lider, v("EV_Duracao"))},
            {QStringLiteral("Leitoes"), leitoes},
            {QStringLiteral("Natimortos"), se(liderPropria, v("EV_nuNatimorto"))},
            {QStringLiteral("Mumificados"), se(liderPropria, v("EV_nuMumificado"))},
            {QStringLiteral("MortosAoNascer"), se(liderPropria, v("EV_nuMortoAoNascer"))},
            {QStringLiteral("PesoLeitaoNasc"), pesoNasc},
            {QStringLiteral("ObsParto"), se(lider, v("EV_ObsParto"))},
            {QStringLiteral("cdDesmame"), v("EV_cdDesmame")},
            {QStringLiteral("dtDesmame"), v("EV_dtDesmame")},
            {QStringLiteral("flDesmameParcial"), v("EV_flDesmameParcial")},
            {QStringLiteral("nuRecebido"), se(lider, v("D2_nuRecebidoT"))},
            {QStringLiteral("nuDoado"), se(lider, v("D2_nuDoadoT"))},
            {QStringLiteral("nuMorto"), se(lider, v("D2_nuMortoT"))},
            {QStringLiteral("nuDesmamado"), v("EV_nuDesmamado")},
            {QStringLiteral("PesoLeitaoDesm"), v("PesoDesm")},
            {QStringLiteral("DiasLactacaoCiclo"), v("DiasLactacaoCiclo")},
            {QStringLiteral("ObsDesm"), v("EV_ObsDesm")},
            {QStringLiteral("dtOcorrencia"), v("EV_dtOcorrencia")},
            {QStringLiteral("nmTipoOcorrencia"), v("EV_nmTipoOcorrencia")},
            {QStringLiteral("nmCausa"), v("EV_nmCausa")},
            {QStringLiteral("DescricaoOcorrencia"), esquerda(descricao, 255)},
            {QStringLiteral("dtVenda"), v("V_dtVenda")},
            {QStringLiteral("PesoSaida"), v("V_PesoSaida")},
            {QStringLiteral("vlVenda"), v("V_Valor")},
            {QStringLiteral("nmEntidade"), v("E_nmEntidade")},
            {QStringLiteral("PesoLeitaoNascF"), se(!pesoNasc.isNull(), v("PesoNascF"))},
            {QStringLiteral("PesoLeitaoDesmF"), se(!v("PesoDesm").isNull(), v("PesoDesmF"))},
            {QStringLiteral("dtCoberturaF"), se(!dataCobertura.isNull(), fCobertura)},
            {QStringLiteral("dtPrevisaoPartoF"), se(!v("EV_dtCobertura").isNull(), fPrevisaoParto)},
            {QStringLiteral("dtInicioPartoF"), se(lider && !v("EV_dtInicioParto").isNull(), fInicioParto)},
            {QStringLiteral("dtFimPartoF"), se(lider && !v("EV_dtFimParto").isNull(), fFimParto)},
            {QStringLiteral("dtDesmameF"), se(!v("EV_dtDesmame").isNull(), fDesmame)},
            {QStringLiteral("dtOcorrenciaF"), se(!v("EV_dtOcorrencia").isNull(), fOcorrencia)},
            {QStringLiteral("dtVendaF"), se(!v("V_dtVenda").isNull(), fVenda)},
            {QStringLiteral("TotalPartos"), v("X1_TotalPartos")},
            {QStringLiteral("TotalLeitoes"), v("X1_TotalLeitoes")},
            {QStringLiteral("TotalNatimortos"), v("X1_TotalNatimortos")},
            {QStringLiteral("TotalMumificados"), v("X1_TotalMumificados")},
            {QStringLiteral("TotalMortosAoNascer"), v("X1_TotalMortosAoNascer")},
            {QStringLiteral("PesoLeitegadaParto"), v("X1_PesoLeitegadaParto")},
            {QStringLiteral("TotalMortes"), v("X1_TotalMortes")},
            {QStringLiteral("TotalDesmames"), v("X1_TotalDesmames")},
            {QStringLiteral("TotalDesmamados"), v("X1_TotalDesmamados")},
            {QStringLiteral("PesoLeitegadaDesmame"), v("X1_PesoLeitegadaDesmame")},
            {QStringLiteral("DiasGestacao"), v("X1_DiasGestacao")},
            {QStringLiteral("DiasLactacao"), v("X1_DiasLactacao")},
            {QStringLiteral("MediaLeitoes"), razao(real(v("X1_TotalLeitoes")), v("X1_TotalPartos"))},
            {QStringLiteral("MediaNatimortos"), razao(real(v("X1_TotalNatimortos")), v("X1_TotalPartos"))},
            {QStringLiteral("MediaMumificados"), razao(real(v("X1_TotalMumificados")), v("X1_TotalPartos"))},
            {QStringLiteral("MediaMortosAoNascer"), razao(real(v("X1_TotalMortosAoNascer")), v("X1_TotalPartos"))},
            {QStringLiteral("MediaMortes"), razao(real(v("X1_TotalMortes")), v("X1_TotalPartos"))},
            {QStringLiteral("MediaPesoLeitaoNasc"), razao(real(v("X1_PesoLeitegadaParto")), v("X1_TotalLeitoes"))},
            {QStringLiteral("MediaDesmamados"), mediaDesmamados},
            {QStringLiteral("MediaPesoLeitaoDesm"), razao(real(v("X1_PesoLeitegadaDesmame")), v("X1_TotalDesmamados"))},
            {QStringLiteral("IdadePrimeiraCobertura"), se(primeiraNaGranja, v("IdadePrimeiraCobertura"))},
            {QStringLiteral("lbInformacoes"), idInfo},
            {QStringLiteral("lbCruzamento"), nulo()},
            {QStringLiteral("cruzamento"), nulo()},
            {QStringLiteral("lbTiposParto"), igual(estado, "G") ? tTiposParto : QString()},
            {QStringLiteral("DNP"), dnp},
            {QStringLiteral("PartosFemeaAno"), partosAno},
            // in the order the database multiplies and divides
            {QStringLiteral("DesmamadosFemeaAno"), razao(partosAno.toDouble() * real(v("X1_TotalDesmamados")), v("X1_TotalDesmamesSemMaeLeite"))},
            {QStringLiteral("lbNuLeitoesAbaixo"), baixaViabilidade ? QVariant(QStringLiteral("B.V.")) : nulo()},
            {QStringLiteral("NuLeitoesAbaixo"), baixaViabilidade ? v("EV_nuLeitoesAbaixo") : nulo()},
        };
        // The map is sorted by name, so the line is put together again in the order of nomesFicha.
        std::vector<QVariant> linha;
        linha.reserve(colunas.size());
        for (const QString& c : colunas) {
            const auto i = valores.find(c);
            // Stops at once when a name was added to the list without a value. The opposite case
            // goes unnoticed: a value whose name is not in nomesFicha is never read.
            if (i == valores.end()) throw EvdErro(QStringLiteral("Coluna da ficha da matriz sem valor: %1").arg(c));
            linha.push_back(i->second);
        }
        linhas.push_back(std::move(linha));
    }
    return {nomes, std::move(linhas)};
}

void abreFichaComposta(TvdQuery& query, const QString& matrizes, bool grupo, const QString& condicao) {
    // Composed before the query is touched: if reading or composing throws, the caller's query is
    // still as it was.
    TLinhasFicha f = linhasFichaComposta(query.Connection(), matrizes, grupo, condicao);
    query.Close();
    // The rows do not come from a statement, so no old text may stay behind in the query.
    query.SQL().clear();
    // The lines are handed over and not copied; f is not used after this.
    query.AbreLinhas(f.nomes, std::move(f.linhas));
}

// The composed lines into FichaMatriz, where the two-cards-per-sheet print numbers and orders them.
void gravaFichaComposta(TvdQuery& query, const QString& matrizes, bool grupo, const QString& condicao) {
    // The same lines as on the direct path, but kept in the table. GeraFichaMatriz may call this
    // twice for one card, the second time to add sows to those already there.
    const TLinhasFicha f = linhasFichaComposta(query.Connection(), matrizes, grupo, condicao);
    GravaLinhas(*query.Connection(), RetornaTabelaTemp(QStringLiteral("FichaMatriz")), f.nomes, f.linhas, QStringLiteral("FichaMatriz"));
}

// Each sow's covering cycles with the complete weaning before them, for her totals.
void preencheCobRel(TvdQuery& query, const QString& matrizes) {
    TvdQuery propria(query.Connection());
    // Declared before the insert and alive until the function ends, so it spans the whole fill.
    TIndicesDesligados indices(s(), propria, QStringLiteral("CobRel"), {QStringLiteral("Ciclo"), QStringLiteral("cdMatriz")});
    // One row for each sow and cycle, with the first and the last of its own coverings. The
    // weaning is joined on Ciclo - 1: cycle 3 gets the date of the complete weaning of cycle 2, or
    // NULL when there was none, since the join is from the left.
    ConvencoesSQL::Executa(
        propria,
        QStringList{QStringLiteral("INSERT INTO ") + RetornaTabelaTemp(QStringLiteral("CobRel")) +
                        QStringLiteral(" (cdEmpresa, cdMatriz, Ciclo, CicloAnterior, CicloInicial, cdPrimeiraCobertura, cdUltimaCobCiclo,"
                                       " dtUltimaCobCiclo, dtDesmameAnterior)"),
                    QStringLiteral("SELECT C.cdEmpresa, C.cdMatriz, C.Ciclo, C.Ciclo - 1, MIN(RM.CicloPrimeiraCobertura), MIN(C.cdCobertura),"
                                   " MAX(C.cdCobertura), MAX(C.dtCobertura), MAX(D.dtDesmame)"),
                    QStringLiteral("FROM emrCobertura C INNER JOIN emrMatriz M ON C.cdMatriz = M.cdMatriz"),
                    QStringLiteral("INNER JOIN ") + s().RetornaTabelaCoberturasMatriz() + QStringLiteral(" RM ON RM.cdMatriz = C.cdMatriz"),
                    QStringLiteral("LEFT JOIN ( SELECT cdMatriz, Ciclo, dtDesmame FROM emrDesmame WHERE flDesmameParcial='N') AS D"
                                   " ON C.cdMatriz = D.cdMatriz AND (C.Ciclo-1)= D.Ciclo"),
                    QStringLiteral("WHERE C.") + FiltroEmpresa() + QStringLiteral(" AND C.flMaeDeLeite = 'N' AND C.cdMatriz IN (") + matrizes +
                        QLatin1Char(')'),
                    QStringLiteral("GROUP BY C.cdEmpresa, C.cdMatriz, C.Ciclo")}
            .join(QLatin1Char('\n')));
}

// The plural "s" of a unit; typed VARCHAR, or the empty branch would come padded with a blank.
const QString plural = QStringLiteral("CAST('s' AS VARCHAR(1)),CAST('' AS VARCHAR(1))");
// The pair reversed, because the forecast asks "Quantidade = 1": 1 gives the empty text and 2 the
// "s". The vaccinations ask "> 1" and so need the order of plural.
const QString singular = QStringLiteral("CAST('' AS VARCHAR(1)),CAST('s' AS VARCHAR(1))");

// Comparing the texts exactly is enough, because MatrizesSQL returns this very select whenever the
// group was asked for, however the caller had spaced it.
bool ehGrupo(const QString& matrizes) { return matrizes == TmrSQLFichaMatriz::SelecaoGrupo(); }

}  // namespace

// Serves both as the mark that the group was chosen and as the select that finds its sows. It is
// built anew on each call, so it carries the farm condition of that moment.
QString TmrSQLFichaMatriz::SelecaoGrupo() { return QStringLiteral("SELECT cdMatriz FROM emrGrupoFichaMatriz WHERE ") + FiltroEmpresa(); }

QString TmrSQLFichaMatriz::MatrizesSQL(const QString& codigosMatrizes) {
    // Folds line breaks and repeated blanks into single ones, so a select that was laid out
    // differently still matches below.
    const QString t = codigosMatrizes.simplified();
    // This is the only select accepted as a selection; every other text is treated as a list of
    // codes.
    if (t.compare(SelecaoGrupo(), Qt::CaseInsensitive) == 0) return SelecaoGrupo();
    // The callers differ on an empty result: GeraFichaMatriz refuses it, while the vaccination and
    // death lists then take all sows of the farm.
    return ConvencoesSQL::FiltroCodigos(t);
}

QString TmrSQLFichaMatriz::TextoTiposParto() {
    // Gives one line of the form "...:       1 - Normal      2 - Induzido", with blanks wide
    // enough for a mark by hand before each number.
    QString t = TraduzSemAtalho(QStringLiteral("Marque com um X o tipo de parto")) + QStringLiteral(": ");
    const char* tipos[] = {"Normal", "Induzido", "Distócico", "Prematuro", "Prematuro e Distócico", "Induzido e Distócico"};
    // The printed number counts from 1 and the array from 0, hence n - 1. A further type also
    // needs this limit raised.
    for (int n = 1; n <= 6; ++n)
        t += QStringLiteral("      ") + QString::number(n) + QStringLiteral(" - ") + TraduzSemAtalho(QString::fromUtf8(tipos[n - 1]));
    return t;
}

// For a select the caller is still writing: the sow must have the alias M there, and another
// column must follow, because the last line added ends with a comma.
void TmrSQLFichaMatriz::AdicionaColunasInformacoesFichaMatriz(QStringList& linhas) {
    // An empty sow is headed for a covering, a gestating one for a farrowing and any other for a
    // weaning, and the heading names the form in question.
    const QString estado = QStringLiteral("IIF(M.flEstadoReprodutivo = 'V', ") + texto(QStringLiteral("Informações da Cobertura")) +
                           QStringLiteral(", IIF(M.flEstadoReprodutivo = 'G', ") + texto(QStringLiteral("Informações do Parto")) +
                           QStringLiteral(", ") + texto(QStringLiteral("Informações do Desmame")) + QStringLiteral("))");
    // COALESCE on ID2 keeps a missing second number from turning the whole text into NULL and also
    // drops its dash. The outer cast gives the joined text one fixed width.
    linhas << QStringLiteral("  NULL as lbCruzamento,") << QStringLiteral("  NULL as cruzamento,")
           << QStringLiteral("  ") +
                  TmrCustomSQL::ComoTexto(junta({texto(QStringLiteral("Matriz")), QStringLiteral("' '"), QStringLiteral("M.ID1"),
                                                  QStringLiteral("IIF(COALESCE(M.ID2,'') <> '', ' - ' ") + s().GetSQLConcat() +
                                                      QStringLiteral(" M.ID2, '')"),
                                                  QStringLiteral("'   -   '"), estado}),
                                           1024) +
                  QStringLiteral(" AS lbInformacoes,");
}

// Adds the lines to the statement already being written in the query, without opening it.
void TmrSQLFichaMatriz::AdicionaColunasInformacoesFichaMatriz(TvdQuery& query) { AdicionaColunasInformacoesFichaMatriz(query.SQL()); }

// The order of the steps is fixed: the cycles in CobRel, the totals, then the lines, which join
// the totals. A single card goes directly to the query; two cards on a sheet take the detour
// through FichaMatriz for line counts and page order. With ultimosPartos only the recent cycles
// are read.
void TmrSQLFichaMatriz::GeraFichaMatriz(TvdQuery& query, const QString& codigosMatrizes, bool duasFichasPorFolha, bool ultimosPartos) {
    const QString matrizes = MatrizesSQL(codigosMatrizes);
    // An empty selection would put "IN ()" into every statement that follows.
    if (matrizes.isEmpty()) throw EvdErro(QStringLiteral("Informe a matriz ou o grupo de matrizes da ficha."));
    // eventos has to know this, since the boars' subquery accepts codes but not the group's
    // select.
    const bool grupo = ehGrupo(matrizes);

    // one transaction for the whole card: each statement left to commit on its own paid a
    // synchronous write of the database (forced writes) for work tables nobody else sees
    if (!query.Connection()) throw EvdErro(QStringLiteral("A ficha da matriz precisa de uma conexão."));
    // on a new database the first card would otherwise create its work tables inside the transaction
    ConvencoesSQL::PreparaTabelasTemp({QStringLiteral("FichaMatriz"), QStringLiteral("CobRel"), QStringLiteral("FichaMatrizResumo"),
                                       QStringLiteral("FichaMatrizRegistros")});
    // Each way out that succeeds calls Commit; an exception leaves the scope without it.
    TEscopoTransacao transacao(*query.Connection());
    // FichaMatriz is emptied on the single-card path too, although nothing is written to it there,
    // so it never holds the lines of an earlier card.
    s().LimpaTabelaTemp(QStringLiteral("FichaMatriz"));
    s().LimpaTabelaTemp(QStringLiteral("CobRel"));
    // Must run before the totals, which are worked out from the cycles it stores.
    preencheCobRel(query, matrizes);
    s().PreencheFichaMatrizResumo(query, matrizes);

    // A sow without events has a NULL cycle, and a comparison with NULL would drop her; as 0 she
    // passes only if her limit is not above 0. With nuCiclos 1 and not gestating, 1 - 1 <= 0
    // holds; with 4, 3 <= 0 does not.
    const QString ciclos = ultimosPartos ? condicaoUltimosPartos(QStringLiteral("M"), QStringLiteral("IIF(EV.Ciclo IS NULL,0,EV.Ciclo)")) : QString();
    // The lines are already composed in the program when the commit comes, so FichaMatriz is not
    // needed here.
    if (!duasFichasPorFolha) {
        abreFichaComposta(query, matrizes, grupo, ciclos);
        transacao.Commit();
        return;
    }
    const QString ficha = RetornaTabelaTemp(QStringLiteral("FichaMatriz"));
    gravaFichaComposta(query, matrizes, grupo, ciclos);
    // This second pass belongs to the two-card path only, and its NOT EXISTS reads what the first
    // pass stored, so the order of the two calls matters.
    if (ultimosPartos)
        // the sows without any event that the cycle condition left out, once each
        gravaFichaComposta(query, matrizes, grupo,
                           QStringLiteral("EV.dtCobertura IS NULL AND NOT EXISTS (SELECT 1 FROM ") + ficha +
                               QStringLiteral(" FM2 WHERE FM2.cdMatriz = M.cdMatriz)"));
    const QString registros = RetornaTabelaTemp(QStringLiteral("FichaMatrizRegistros"));
    // Cleared just before it is refilled, so no sow keeps a count from an earlier print.
    s().LimpaTabelaTemp(QStringLiteral("FichaMatrizRegistros"));
    // Counts the lines stored for each sow, after both passes, so the added sows are included.
    ConvencoesSQL::Executa(query, QStringLiteral("INSERT INTO ") + registros + QStringLiteral(" (cdMatriz, TotalRegistros) SELECT cdMatriz, count(*) as TotalRegistros FROM ") +
                                      ficha + QStringLiteral(" GROUP BY cdMatriz"));
    // Copies the count to every line of the sow: with 7 lines, all 7 carry Registros = 7.
    s().updateComInner(query, ficha + QStringLiteral(" AS P"), registros + QStringLiteral(" AS S"), QStringLiteral("P.cdMatriz = S.cdMatriz"),
                       QStringLiteral("Registros = S.TotalRegistros"));
    // the type names are kept in capitals: a culling is recognised whatever the case
    ConvencoesSQL::Abre(query, QStringLiteral("SELECT * FROM ") + ficha +
                                   QStringLiteral(" ORDER BY Pagina, IIF(Ordem IS NOT NULL,Ordem,cdMatriz), Ciclo, dtCobertura, dtDesmame,"
                                                  " flDesmameParcial DESC, cdDesmame, dtOcorrencia, IIF(UPPER(nmTipoOcorrencia) = UPPER(") +
                                   s().TextoTraduzido(QStringLiteral("Descarte")) + QStringLiteral("),2,1)"));
    // The last step on this path, so that a failure in any statement above leaves without a
    // commit.
    transacao.Commit();
}

// Only writes the statement, so that a caller can change or extend it; AbreVacinacoesMatriz runs
// it.
void TmrSQLFichaMatriz::RetornaVacinacoesMatriz(QStringList& linhas, const QString& codigosMatrizes) {
    const QString matrizes = MatrizesSQL(codigosMatrizes);
    // The highest cycle the sow had been covered for by the day of the vaccination. It refers to
    // LA and L of the surrounding select, so it is valid only inside it.
    const QString cicloCob = QStringLiteral("(SELECT MAX(C.Ciclo) FROM emrCobertura AS C    WHERE LA.cdMatriz = C.cdMatriz AND C.dtCobertura <= L.dtLancamento)");
    linhas.clear();
    // CicloCob stays NULL for a vaccination before the first covering, and Ciclo then falls back
    // to the cycle at which the sow entered. The unit takes its "s" only above 1, measured without
    // the sign of the quantity.
    linhas << QStringLiteral("SELECT LA.cdMatriz, L.dtLancamento, V.nmVacina, L.loteVacina, L.dtValidadeVacina, ")
           << QStringLiteral("ABS(LA.qtVacina) AS Quantidade, V.UnidadeConsumo") + s().GetSQLConcat() + QStringLiteral("IIF(ABS(LA.qtVacina)>1,") + plural + QStringLiteral(") AS unidade,")
           << cicloCob + QStringLiteral(" AS CicloCob,")
           << QStringLiteral("IIF(") + cicloCob + QStringLiteral(" IS NULL, M.CicloEntrada, ") + cicloCob + QStringLiteral(") AS Ciclo")
           << QStringLiteral("FROM ((emrLancamentoVacina AS L INNER JOIN emrVacina AS V") << QStringLiteral("ON L.cdVacina = V.cdVacina)")
           << QStringLiteral("LEFT JOIN ((emrLancamentoVacinaAnimal AS LA LEFT JOIN emrMatriz AS M")
           << QStringLiteral("           ON LA.cdMatriz = M.cdMatriz)")
           << QStringLiteral("           LEFT JOIN emrGrupoFichaMatriz AS X ON LA.cdMatriz = X.cdMatriz)")
           << QStringLiteral("ON L.cdLancamentoVacina = LA.cdLancamentoVacina)") << QStringLiteral("WHERE L.") + FiltroEmpresa()
           << QStringLiteral("AND L.flTipoLancamento = 'U'")
           << QStringLiteral("AND L.flTipoAnimal = 'M' AND ((LA.flMaternidadeTipoVacina IS NULL) OR (LA.flMaternidadeTipoVacina IN ('A','M')))");
    // Without a selection the condition is left out and the whole farm is listed.
    if (!matrizes.isEmpty()) linhas << QStringLiteral("AND LA.cdMatriz IN (") + matrizes + QLatin1Char(')');
    // The same rule as the card's order, so the vaccinations come in the sequence of the printed
    // cards.
    linhas << QStringLiteral("ORDER BY IIF(X.cdMatriz IS NOT NULL,X.Ordem,LA.cdMatriz), L.dtLancamento");
}

void TmrSQLFichaMatriz::AbreVacinacoesMatriz(TvdQuery& query, const QString& codigosMatrizes) {
    QStringList l;
    // The list is emptied by the call, so nothing needs to be prepared in it.
    RetornaVacinacoesMatriz(l, codigosMatrizes);
    ConvencoesSQL::Abre(query, l.join(QLatin1Char('\n')));
}

void TmrSQLFichaMatriz::RetornaMortesLeitoesMatriz(TvdQuery& query, const QString& codigosMatrizes, bool ultimosPartos) {
    const QString matrizes = MatrizesSQL(codigosMatrizes);
    // A movement finds its sow through the farrowing it refers to, and the age is the days from
    // that farrowing to the death. The joins are inner ones, so a death without a cause on record
    // is not listed. M is the movement here, not the sow as in the card.
    QStringList l{QStringLiteral("SELECT M.*, C.nmCausa, P.cdMatriz,"), QStringLiteral("ABS(M.qtAnimais) AS Quantidade, P.ciclo,"),
                  QStringLiteral("(M.dtMovimentacao - P.dtInicioParto) as idade"), QStringLiteral("FROM (((emrMovAnimais AS M"),
                  QStringLiteral("INNER JOIN emrParto AS P ON P.cdParto = M.cdRelacionado)"),
                  QStringLiteral("INNER JOIN emrCausa AS C ON C.cdCausa = M.cdCausa)"),
                  QStringLiteral("INNER JOIN emrMatriz AS MA ON MA.cdMatriz = P.cdMatriz)"), QStringLiteral("WHERE M.") + FiltroEmpresa(),
                  QStringLiteral("AND M.flTipo = 'O'"), QStringLiteral("AND M.cdFase = 2")};
    if (!matrizes.isEmpty()) l << QStringLiteral("AND P.cdMatriz in (") + matrizes + QLatin1Char(')');
    // The sow is MA in this statement, which is why the condition takes her alias as a parameter;
    // the cycle comes from the farrowing.
    if (ultimosPartos) l << QStringLiteral("AND ") + condicaoUltimosPartos(QStringLiteral("MA"), QStringLiteral("P.Ciclo"));
    l << QStringLiteral("ORDER BY M.dtMovimentacao");
    ConvencoesSQL::Abre(query, l.join(QLatin1Char('\n')));
}

void TmrSQLFichaMatriz::RetornaPrevisaoVacinasMatriz(TvdQuery& query, const QString& tiposAnimal, const QDate& dataReferencia) {
    // the kinds arrive quoted ('G','G1'); each is checked and quoted again
    static const QRegularExpression tipoValido(QStringLiteral("^[A-Za-z0-9]{1,2}$"));
    QStringList tipos;
    // Turns "'G','g1'" into the checked kinds G and G1. The pattern asks for one or two letters or
    // digits, so an item of blanks is refused, not skipped.
    for (QString t : tiposAnimal.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        t = t.trimmed();
        // Removes one pair of quotes, if there is one; TextoSQL puts new ones around the checked
        // kind.
        if (t.size() >= 2 && t.startsWith(QLatin1Char('\'')) && t.endsWith(QLatin1Char('\''))) t = t.mid(1, t.size() - 2).trimmed();
        if (!tipoValido.match(t).hasMatch())
            throw EvdErro(QStringLiteral("Tipo de animal inválido na previsão de vacinas: \"%1\".").arg(t));
        tipos << TextoSQL(t.toUpper());
    }
    // P.Inicio is a number of days counted from the reference date: 5 means five days after it.
    // The sum is kept as text because the select and the sort both need it.
    const QString inicio = QStringLiteral("P.Inicio+") + s().getFormatedDate(dataReferencia);
    QStringList l{QStringLiteral("SELECT ") + cal(inicio) + QStringLiteral(" AS dtPrevisaoVacina,"),
                  QStringLiteral("P.Quantidade, P.Unidade") + s().GetSQLConcat() + QStringLiteral("IIF(P.Quantidade=1,") + singular + QStringLiteral(") AS nmUnidade, V.nmVacina"),
                  QStringLiteral("FROM emrPlanilhaTrabalho AS P"), QStringLiteral("INNER JOIN emrVacina AS V ON P.cdVacina = V.cdVacina"),
                  QStringLiteral("WHERE P.") + FiltroEmpresa()};
    // No kinds means no condition, and all of the farm's planned vaccines are listed.
    if (!tipos.isEmpty()) l << QStringLiteral("AND P.flAnimal IN (") + tipos.join(QLatin1Char(',')) + QLatin1Char(')');
    // Sorts by the date itself and not by the column shown, which has already been through the
    // calendar function.
    l << QStringLiteral("ORDER BY ") + inicio;
    ConvencoesSQL::Abre(query, l.join(QLatin1Char('\n')));
}
