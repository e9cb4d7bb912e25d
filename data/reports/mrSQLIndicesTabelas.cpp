// The auxiliary work tables of the performance indices. Event windows reach beyond the period
// so that an event of the period finds the earlier or later events its figures compare it with
// (400 days for coverings, weanings and losses, 600 for farrowings, 10 days after the period
// for matings).
#include "data/reports/mrSQLIndicesDesempenho.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/EscopoTransacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdQuery.h"
#include "data/herd/IndicesDesligados.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/ConvencoesSQL.h"

namespace {

// the work tables' events are bounded by their windows (the gilt heats, which have none, keep the farm index)
QString farm(const QString& alias) { return ConvencoesSQL::FiltroEmpresaSemIndice(alias); }

void executa(TvdQuery& q, const QString& sql) { ConvencoesSQL::Executa(q, sql); }

void esvazia(TvdQuery& q, const QString& logico) { ConvencoesSQL::EsvaziaParaPreencher(q, logico); }

// The insert with the table's indexes off meanwhile (left as they are inside a transaction).
void insere(TvdQuery& q, const QString& logico, const QStringList& indices, const QString& sql) {
    TIndicesDesligados desligados(mrSQLFirebird, q, logico, indices);
    executa(q, sql);
}

QString entre(const QString& coluna, const QString& inicio, const QString& fim) {
    return QStringLiteral(" AND ") + coluna + QStringLiteral(" >= ") + inicio + QStringLiteral(" AND ") + coluna + QStringLiteral(" <= ") + fim;
}

QString menos(const QString& data, int dias) { return QStringLiteral("(") + data + QStringLiteral(" - ") + QString::number(dias) + QLatin1Char(')'); }
QString mais(const QString& data, int dias) { return QStringLiteral("(") + data + QStringLiteral(" + ") + QString::number(dias) + QLatin1Char(')'); }

// One row per sow of the deaths and culls: her latest date in the source, or 1 January 1900.
void ultimoEvento(TvdQuery& q, const QString& logico, const QString& coluna, const QString& origem, const QString& condicao,
                  const QString& data, bool semLinhaSemEvento) {
    esvazia(q, logico);
    const QString juncao = semLinhaSemEvento ? QStringLiteral(" INNER JOIN ") : QStringLiteral(" LEFT JOIN ");
    insere(q, logico, {},
           QStringLiteral("INSERT INTO ") + RetornaTabelaTemp(logico) + QStringLiteral(" (cdMatriz, ") + coluna +
               QStringLiteral(") SELECT X.cdMatriz, ") + mrSQLFirebird.GetSQLCoalesce(mrSQLFirebird.GetSQLDateToDateTime(QStringLiteral("MAX(E.") + data + QLatin1Char(')')),
                                                                                   mrSQLFirebird.GetSQLDataMinima()) +
               QStringLiteral(" FROM ") + RetornaTabelaTemp(QStringLiteral("DNPRelPrincipal")) + QStringLiteral(" X") + juncao + origem +
               QStringLiteral(" E ON E.cdMatriz = X.cdMatriz") + condicao + QStringLiteral(" GROUP BY X.cdMatriz"));
}

// The farrowings of the period's window, those of wet-nurse coverings left out.
void preenchePartos(TvdQuery& QueryAux, const QString& DataInicialSQL, const QString& DataFinalSQL) {
    const QString& S = DataInicialSQL;
    const QString& E = DataFinalSQL;
    // (a table the open transaction used cannot be dropped: emptied instead)
    mrSQLFirebird.LimpaTabelaTemp(QStringLiteral("PartoRel"));
    insere(QueryAux, QStringLiteral("PartoRel"), {QStringLiteral("cdMatriz"), QStringLiteral("CODIGO")},
           QStringLiteral("INSERT INTO ") + RetornaTabelaTemp(QStringLiteral("PartoRel")) +
               QStringLiteral(" (cdEmpresa, Codigo, cdMatriz, Ciclo, dtInicioParto)"
                              " SELECT P.cdEmpresa, P.cdParto, P.cdMatriz, P.Ciclo, P.dtInicioParto"
                              " FROM emrParto P INNER JOIN emrCobertura C ON C.cdCobertura = P.cdCobertura WHERE ") +
               farm(QStringLiteral("P")) + QStringLiteral(" AND C.flMaeDeLeite = 'N'") +
               entre(QStringLiteral("P.dtInicioParto"), menos(S, 600), mais(E, 600)));
}

// The same rows asked where they are joined: the farm and the date "+ 0", so that a lookup goes
// by sow and cycle, not through the window's dates or the farm's farrowings. The date of the
// table's type: the blocks' sums then meet their rows in the same order.
QString partosDaJanela(const QString& S, const QString& E) {
    return QStringLiteral("(SELECT X.cdEmpresa, X.cdParto AS Codigo, X.cdMatriz, X.Ciclo, ") +
           mrSQLFirebird.GetSQLDateToDateTime(QStringLiteral("X.dtInicioParto")) + QStringLiteral(" AS dtInicioParto FROM emrParto X WHERE ") +
           ConvencoesSQL::FiltroEmpresaSemIndice(QStringLiteral("X")) + entre(QStringLiteral("X.dtInicioParto + 0"), menos(S, 600), mais(E, 600)) +
           QStringLiteral(" AND EXISTS (SELECT 1 FROM emrCobertura XC WHERE XC.cdCobertura = X.cdCobertura AND XC.flMaeDeLeite = 'N'))");
}

// The window's complete weanings (those whose last of each cycle DesmameRelatorio holds), as
// conditions on alias `a` where a sow's weanings are asked: the date "+ 0", or the window's dates
// would be read at every lookup.
QString desmamesCompletosDaJanela(const QString& a, const QString& S, const QString& E) {
    return QStringLiteral(" AND ") + a + QStringLiteral(".flDesmameParcial = 'N' AND ") + farm(a) +
           entre(a + QStringLiteral(".dtDesmame + 0"), menos(S, 400), mais(E, 400));
}

// Each of the deaths' and culls' sows' last covering, weaning, farrowing and loss, and whether
// she was ever culled, into their tables (the connection's: the scope asks the events instead).
void ultimosEventosDNP(TvdQuery& QueryAux) {
    ultimoEvento(QueryAux, QStringLiteral("DNPRelAuxC"), QStringLiteral("dtCob"), QStringLiteral("emrCobertura"),
                 QStringLiteral(" AND E.flMaeDeLeite = 'N'"), QStringLiteral("dtCobertura"), true);
    // (the latest of the cycles' last complete weanings is her latest complete weaning)
    ultimoEvento(QueryAux, QStringLiteral("DNPRelAuxD"), QStringLiteral("dtDesm"), RetornaTabelaTemp(QStringLiteral("DesmameRelatorio")), {},
                 QStringLiteral("dtDesm"), false);
    ultimoEvento(QueryAux, QStringLiteral("DNPRelAuxP"), QStringLiteral("dtParto"), RetornaTabelaTemp(QStringLiteral("PartoRel")), {},
                 QStringLiteral("dtInicioParto"), false);
    ultimoEvento(QueryAux, QStringLiteral("DNPRelAuxO"), QStringLiteral("dtOco"), QStringLiteral("emrOcorrencia"),
                 QStringLiteral(" AND E.cdTipoOcorrencia IN (3, 4, 7)"), QStringLiteral("dtOcorrencia"), false);

    // which of those sows were ever culled, on any farm (only they are looked up in it)
    esvazia(QueryAux, QStringLiteral("DNPRelAuxS"));
    insere(QueryAux, QStringLiteral("DNPRelAuxS"), {},
           QStringLiteral("INSERT INTO ") + RetornaTabelaTemp(QStringLiteral("DNPRelAuxS")) +
               QStringLiteral(" (cdMatriz) SELECT O.cdMatriz FROM ") + RetornaTabelaTemp(QStringLiteral("DNPRelPrincipal")) +
               QStringLiteral(" X INNER JOIN emrOcorrencia O ON O.cdMatriz = X.cdMatriz WHERE O.cdTipoOcorrencia = 2 AND O.flAnimal = 'M'"
                              " AND O.cdMatriz IS NOT NULL GROUP BY O.cdMatriz"));
}

// The driver's tables that keep no twin: made before the scope's transaction begins.
QStringList semAsGemeas() {
    QStringList t = TmrSQLIndicesDesempenho::TabelasDriver();
    for (const QString& b : TmrSQLIndicesDesempenho::TabelasBlocos()) t.removeAll(b);
    return t;
}

}  // namespace

QStringList TmrSQLIndicesDesempenho::TabelasPreparacao() {
    return {QStringLiteral("CobRelCompleto"), QStringLiteral("PartoRel"), QStringLiteral("DesmameRelatorio"),
            QStringLiteral("DesmParcialRel"), QStringLiteral("MontasCobertura"), QStringLiteral("OCioRel"), QStringLiteral("OcoRel"),
            QStringLiteral("DesmAntRel"), QStringLiteral("DNPRelPrincipal"), QStringLiteral("DNPRelAuxC"), QStringLiteral("DNPRelAuxD"),
            QStringLiteral("DNPRelAuxP"), QStringLiteral("DNPRelAuxO"), QStringLiteral("DNPRelAuxS"), QStringLiteral("MatrizParada")};
}

QString TmrSQLIndicesDesempenho::FonteMontasCobertura(const QString& DataInicialSQL, const QString& DataFinalSQL) {
    if (!SessaoTabTemp().UsaGemea(QStringLiteral("MontasCobertura"))) return RetornaTabelaTemp(QStringLiteral("MontasCobertura"));
    // the date "+ 0": looked up by covering, not the whole window's dates at every lookup
    return QStringLiteral("(SELECT X.cdCobertura, COUNT(X.cdMonta) AS nuMontas FROM emrMonta X WHERE ") + farm(QStringLiteral("X")) +
           entre(QStringLiteral("X.dtMonta + 0"), menos(DataInicialSQL, 400), mais(DataFinalSQL, 10)) + QStringLiteral(" GROUP BY X.cdCobertura)");
}

QString TmrSQLIndicesDesempenho::FonteCoberturasCiclo(const QString& DataInicialSQL, const QString& DataFinalSQL) {
    if (!SessaoTabTemp().UsaGemea(QStringLiteral("CobRelCompleto"))) return RetornaTabelaTemp(QStringLiteral("CobRelCompleto"));
    // grouped by sow and cycle, the join's own keys: a lookup reads its cycle's coverings alone
    const auto& s = mrSQLFirebird;
    return QStringLiteral("(SELECT X.cdMatriz, X.Ciclo, MIN(X.cdCobertura) AS cdPrimeiraCobertura, MAX(X.cdCobertura) AS cdUltimaCobCiclo, ") +
           s.GetSQLDateToDateTime(QStringLiteral("MIN(X.dtCobertura)")) + QStringLiteral(" AS dtPrimeiraCobertura, ") +
           s.GetSQLDateToDateTime(QStringLiteral("MAX(X.dtCobertura)")) + QStringLiteral(" AS dtUltimaCobCiclo FROM emrCobertura X WHERE ") +
           farm(QStringLiteral("X")) + QStringLiteral(" AND X.flMaeDeLeite = 'N'") +
           entre(QStringLiteral("X.dtCobertura + 0"), menos(DataInicialSQL, 400), mais(DataFinalSQL, 400)) +
           QStringLiteral(" GROUP BY X.cdMatriz, X.Ciclo)");
}

QString TmrSQLIndicesDesempenho::FonteUltimosEventosDNP(const QString& DataInicialSQL, const QString& DataFinalSQL) {
    const auto tab = [](const char* logico) { return RetornaTabelaTemp(QString::fromLatin1(logico)); };
    if (!SessaoTabTemp().UsaGemea(QStringLiteral("DNPRelAuxC")))
        return QStringLiteral("(SELECT AC.cdMatriz, AC.dtCob, AD.dtDesm, AP.dtParto, AO.dtOco, IIF(DS.cdMatriz IS NULL, 0, 1) AS Descartada FROM ") +
               tab("DNPRelAuxC") + QStringLiteral(" AC INNER JOIN ") + tab("DNPRelAuxD") + QStringLiteral(" AD ON AD.cdMatriz = AC.cdMatriz INNER JOIN ") +
               tab("DNPRelAuxP") + QStringLiteral(" AP ON AP.cdMatriz = AC.cdMatriz INNER JOIN ") + tab("DNPRelAuxO") +
               QStringLiteral(" AO ON AO.cdMatriz = AC.cdMatriz LEFT JOIN ") + tab("DNPRelAuxS") + QStringLiteral(" DS ON DS.cdMatriz = AC.cdMatriz)");
    // grouped by sow, the join's key: a lookup asks that sow's events alone, each date once
    const auto& s = mrSQLFirebird;
    const auto ultima = [&](const QString& origem, const QString& coluna, const QString& condicao) {
        return s.GetSQLCoalesce(s.GetSQLDateToDateTime(QStringLiteral("(SELECT MAX(E.") + coluna + QStringLiteral(") FROM ") + origem +
                                                       QStringLiteral(" E WHERE E.cdMatriz = X.cdMatriz") + condicao + QLatin1Char(')')),
                                s.GetSQLDataMinima());
    };
    return QStringLiteral("(SELECT X.cdMatriz, ") + ultima(QStringLiteral("emrCobertura"), QStringLiteral("dtCobertura"), QStringLiteral(" AND E.flMaeDeLeite = 'N'")) +
           QStringLiteral(" AS dtCob, ") +
           ultima(QStringLiteral("emrDesmame"), QStringLiteral("dtDesmame"), desmamesCompletosDaJanela(QStringLiteral("E"), DataInicialSQL, DataFinalSQL)) +
           QStringLiteral(" AS dtDesm, ") + ultima(FontePartosJanela(DataInicialSQL, DataFinalSQL), QStringLiteral("dtInicioParto"), {}) +
           QStringLiteral(" AS dtParto, ") +
           ultima(QStringLiteral("emrOcorrencia"), QStringLiteral("dtOcorrencia"), QStringLiteral(" AND E.cdTipoOcorrencia IN (3, 4, 7)")) +
           QStringLiteral(" AS dtOco, IIF(EXISTS (SELECT 1 FROM emrOcorrencia S WHERE S.cdMatriz = X.cdMatriz AND S.cdTipoOcorrencia = 2 AND "
                          "S.flAnimal = 'M'), 1, 0) AS Descartada FROM ") +
           tab("DNPRelPrincipal") +
           QStringLiteral(" X WHERE EXISTS (SELECT 1 FROM emrCobertura E WHERE E.cdMatriz = X.cdMatriz AND E.flMaeDeLeite = 'N') GROUP BY X.cdMatriz)");
}

QString TmrSQLIndicesDesempenho::JuncaoDesmameAnterior(const QString& DataInicialSQL, const QString& DataFinalSQL) {
    if (!SessaoTabTemp().UsaGemea(QStringLiteral("DesmAntRel")))
        return QStringLiteral(" LEFT JOIN ") + RetornaTabelaTemp(QStringLiteral("DesmAntRel")) +
               QStringLiteral(" DAnt ON DAnt.cdMatriz = C.cdMatriz AND DAnt.CicloAux = C.Ciclo ");
    // grouped on the weaning's own cycle, so that the lookup goes by sow and cycle (a cycle's
    // weanings on two farms are two rows, as in the table); the date of the table's type
    return QStringLiteral(" LEFT JOIN (SELECT D.cdEmpresa, D.cdMatriz, D.Ciclo, ") +
           mrSQLFirebird.GetSQLDateToDateTime(QStringLiteral("MAX(D.dtDesmame)")) +
           QStringLiteral(" AS dtDesmameAnterior FROM emrDesmame D INNER JOIN ") + FontePartosJanela(DataInicialSQL, DataFinalSQL) +
           QStringLiteral(" P ON P.cdMatriz = D.cdMatriz + 0 AND P.Ciclo = D.Ciclo + 0 WHERE ") + farm(QStringLiteral("D")) +
           entre(QStringLiteral("D.dtDesmame + 0"), menos(DataInicialSQL, 400), mais(DataFinalSQL, 400)) +
           QStringLiteral(" GROUP BY D.cdEmpresa, D.cdMatriz, D.Ciclo) DAnt ON DAnt.cdMatriz = C.cdMatriz AND DAnt.Ciclo = C.Ciclo - 1 ");
}

QString TmrSQLIndicesDesempenho::FontePartosJanela(const QString& DataInicialSQL, const QString& DataFinalSQL) {
    if (!SessaoTabTemp().UsaGemea(QStringLiteral("PartoRel"))) return RetornaTabelaTemp(QStringLiteral("PartoRel"));
    return partosDaJanela(DataInicialSQL, DataFinalSQL);
}

QString TmrSQLIndicesDesempenho::JuncaoUltimoDesmame(const QString& DataInicialSQL, const QString& DataFinalSQL) {
    if (!SessaoTabTemp().UsaGemea(QStringLiteral("DesmameRelatorio")))
        return QStringLiteral(" LEFT JOIN ") + RetornaTabelaTemp(QStringLiteral("DesmameRelatorio")) + QStringLiteral(" D3 ON D3.cdDesm = D.cdDesmame");
    // no later complete weaning of the table's group (farm, sow, cycle; a missing farm or cycle is
    // a group of its own there) within its window; the code "+ 0", or its index would be read
    // from the weaning on
    return QStringLiteral(" LEFT JOIN (SELECT X.cdDesmame AS cdDesm FROM emrDesmame X) D3 ON D3.cdDesm = D.cdDesmame AND NOT EXISTS (SELECT 1 "
                          "FROM emrDesmame L WHERE L.cdMatriz = D.cdMatriz AND L.cdDesmame + 0 > D.cdDesmame AND L.cdEmpresa IS NOT DISTINCT "
                          "FROM D.cdEmpresa AND L.Ciclo IS NOT DISTINCT FROM D.Ciclo") +
           desmamesCompletosDaJanela(QStringLiteral("L"), DataInicialSQL, DataFinalSQL) + QLatin1Char(')');
}

TIndicesNumaTransacao::TIndicesNumaTransacao(TvdConnection& conexao)
    : TTabelasDaTransacao(SessaoTabTemp(), conexao, TmrSQLIndicesDesempenho::TabelasPreparacao() + TmrSQLIndicesDesempenho::TabelasBlocos(),
                          semAsGemeas()) {}

void TmrSQLIndicesDesempenho::PreparaTabelasIndices(TvdQuery& QueryAux, const QString& DataInicialSQL, const QString& DataFinalSQL,
                                                    bool SomenteCoberturas) {
    auto& s = mrSQLFirebird;
    const QString& S = DataInicialSQL;
    const QString& E = DataFinalSQL;
    // One transaction (or the caller's) for the whole preparation: on a large herd a commit
    // written to disk after every statement, and the index switches that run in transactions
    // of their own, cost more than the inserts themselves. Inside a transaction the tables
    // keep their indexes on.
    const QStringList tabelas = TabelasPreparacao();
    ConvencoesSQL::PreparaTabelasTemp(tabelas);
    // The last call's rows go in a transaction of their own (unless the caller holds one): deleted
    // by the filling transaction they would stay in the tables and their indexes until it ends,
    // and every insert and lookup of the filling would walk them beside the new rows.
    // With the coverings alone only the first five are filled; the others keep their rows.
    {
        TEscopoTransacao limpeza(*QueryAux.Connection());
        // (a twin of the transaction is emptied, when it must be, by its fill)
        for (const QString& t : SomenteCoberturas ? tabelas.mid(0, 5) : tabelas)
            if (!SessaoTabTemp().UsaGemea(t)) esvazia(QueryAux, t);
        limpeza.Commit();
    }
    TEscopoTransacao transacao(*QueryAux.Connection());

    // The period's coverings (the coverings block's rows, before its own filters).
    const auto periodo = [&](const QString& a) {
        return farm(a) + QStringLiteral(" AND ") + a + QStringLiteral(".flMaeDeLeite = 'N'") + entre(a + QStringLiteral(".dtCobertura"), S, E);
    };

    // 1. first and last covering of each sow's cycle. Grouped on "cdMatriz + 0" (the same
    // values) the window's coverings are read by date and sorted, instead of every covering of
    // the farm's history walked in sow order for the few in the window. The twin is never
    // filled: its reader asks the coverings (FonteCoberturasCiclo).
    if (!SessaoTabTemp().UsaGemea(QStringLiteral("CobRelCompleto"))) {
        esvazia(QueryAux, QStringLiteral("CobRelCompleto"));
        insere(QueryAux, QStringLiteral("CobRelCompleto"), {QStringLiteral("cdMatriz")},
               QStringLiteral("INSERT INTO ") + RetornaTabelaTemp(QStringLiteral("CobRelCompleto")) +
                   QStringLiteral(" (cdMatriz, Ciclo, cdPrimeiraCobertura, cdUltimaCobCiclo, dtPrimeiraCobertura, dtUltimaCobCiclo)"
                                  " SELECT C.cdMatriz + 0, C.Ciclo, MIN(C.cdCobertura), MAX(C.cdCobertura), MIN(C.dtCobertura),"
                                  " MAX(C.dtCobertura) FROM emrCobertura C WHERE ") +
                   farm(QStringLiteral("C")) + QStringLiteral(" AND C.flMaeDeLeite = 'N'") +
                   entre(QStringLiteral("C.dtCobertura"), menos(S, 400), mais(E, 400)) + QStringLiteral(" GROUP BY C.cdMatriz + 0, C.Ciclo"));
    }

    // 2. farrowings. The twin is never filled: its readers ask the farrowings (FontePartosJanela).
    if (!SessaoTabTemp().UsaGemea(QStringLiteral("PartoRel"))) preenchePartos(QueryAux, S, E);

    // 3. the last complete weaning of each sow's cycle. The twin is never filled: its readers ask
    // the weanings (JuncaoUltimoDesmame, FonteUltimosEventosDNP).
    if (!SessaoTabTemp().UsaGemea(QStringLiteral("DesmameRelatorio"))) {
        s.LimpaTabelaTemp(QStringLiteral("DesmameRelatorio"));
        insere(QueryAux, QStringLiteral("DesmameRelatorio"),
               {QStringLiteral("CDDESM"), QStringLiteral("CDMATRIZ")},
               QStringLiteral("INSERT INTO ") + RetornaTabelaTemp(QStringLiteral("DesmameRelatorio")) +
                   QStringLiteral(" (cdEmpresa, cdMatriz, Ciclo, cdDesm, dtDesm)"
                                  " SELECT D.cdEmpresa, D.cdMatriz, D.Ciclo, MAX(D.cdDesmame), MAX(D.dtDesmame) FROM emrDesmame D WHERE ") +
                   farm(QStringLiteral("D")) + QStringLiteral(" AND D.flDesmameParcial = 'N'") +
                   entre(QStringLiteral("D.dtDesmame"), menos(S, 400), mais(E, 400)) +
                   QStringLiteral(" GROUP BY D.cdEmpresa, D.cdMatriz, D.Ciclo"));
    }

    // 4. partial weanings per covering
    s.LimpaTabelaTemp(QStringLiteral("DesmParcialRel"));
    const QString idade = QStringLiteral("SUM((MV.dtMovimentacao - MV.dtNascimento) * D.nuDesmamado)");
    insere(QueryAux, QStringLiteral("DesmParcialRel"), {},
           QStringLiteral("INSERT INTO ") + RetornaTabelaTemp(QStringLiteral("DesmParcialRel")) +
               QStringLiteral(" (cdCobertura, nuDesmamadosParc, PesoTotalDesmamadosParc, SomaIdadeDesmamadosParc)"
                              " SELECT D.cdCobertura, IIF(SUM(D.nuDesmamado) > 0, SUM(D.nuDesmamado), 0),"
                              " IIF(SUM(D.PesoLeitegada) > 0, SUM(D.PesoLeitegada), 0), IIF(") +
               idade + QStringLiteral(" > 0, ") + idade +
               QStringLiteral(", 0) FROM emrDesmame D INNER JOIN emrMovAnimais MV ON MV.cdMovAnimais = D.cdMovAnimais WHERE ") +
               farm(QStringLiteral("D")) + QStringLiteral(" AND D.flDesmameParcial = 'S'") +
               entre(QStringLiteral("D.dtDesmame"), menos(S, 400), E) + QStringLiteral(" GROUP BY D.cdCobertura"));

    // 5. matings per covering (grouped on "+ 0" for the same reason as the coverings). The
    // twin is never filled: its block reads the matings (FonteMontasCobertura).
    if (!SessaoTabTemp().UsaGemea(QStringLiteral("MontasCobertura"))) {
        esvazia(QueryAux, QStringLiteral("MontasCobertura"));
        insere(QueryAux, QStringLiteral("MontasCobertura"), {},
               QStringLiteral("INSERT INTO ") + RetornaTabelaTemp(QStringLiteral("MontasCobertura")) +
                   QStringLiteral(" (cdCobertura, nuMontas) SELECT MO.cdCobertura + 0, COUNT(MO.cdMonta) FROM emrMonta MO WHERE ") +
                   farm(QStringLiteral("MO")) + entre(QStringLiteral("MO.dtMonta"), menos(S, 400), mais(E, 10)) +
                   QStringLiteral(" GROUP BY MO.cdCobertura + 0"));
    }

    // 6. the body-condition graph needs no more than the coverings
    if (SomenteCoberturas) {
        transacao.Commit();
        return;
    }

    // 7. gilt heats, whatever their date
    esvazia(QueryAux, QStringLiteral("OCioRel"));
    insere(QueryAux, QStringLiteral("OCioRel"), {QStringLiteral("cdMatriz")},
           QStringLiteral("INSERT INTO ") + RetornaTabelaTemp(QStringLiteral("OCioRel")) +
               QStringLiteral(" (cdMatriz, dtCioMarra, nuCios) SELECT O.cdMatriz, MIN(O.dtOcorrencia), COUNT(O.cdOcorrencia)"
                              " FROM emrOcorrencia O WHERE O.") +
               FiltroEmpresa() + QStringLiteral(" AND O.cdTipoOcorrencia = 5 GROUP BY O.cdMatriz"));

    // 8. the first loss of each covering
    esvazia(QueryAux, QStringLiteral("OcoRel"));
    insere(QueryAux, QStringLiteral("OcoRel"), {},
           QStringLiteral("INSERT INTO ") + RetornaTabelaTemp(QStringLiteral("OcoRel")) +
               QStringLiteral(" (cdCobertura, cdOcorrenciaAux, dtOcorrenciaMin) SELECT O.cdCobertura, MIN(O.cdOcorrencia),"
                              " MIN(O.dtOcorrencia) FROM emrOcorrencia O WHERE ") +
               farm(QStringLiteral("O")) + QStringLiteral(" AND O.cdCobertura IS NOT NULL AND O.cdPerdaReprodRelacionada IS NULL") +
               entre(QStringLiteral("O.dtOcorrencia"), menos(S, 400), mais(E, 400)) + QStringLiteral(" GROUP BY O.cdCobertura"));

    // 9. the weaning (and its farrowing) that closed the cycle before each cycle. The weanings
    // are read by date and each finds its farrowings by sow: "D.cdMatriz + 0" keeps the database
    // from turning the join round, which for all farms read the year's weanings again for every
    // farrowing of the work table (seconds on a large herd). The twin is never filled: the
    // coverings block asks the weanings (JuncaoDesmameAnterior).
    if (!SessaoTabTemp().UsaGemea(QStringLiteral("DesmAntRel"))) {
        esvazia(QueryAux, QStringLiteral("DesmAntRel"));
        insere(QueryAux, QStringLiteral("DesmAntRel"), {QStringLiteral("CDMATRIZ")},
               QStringLiteral("INSERT INTO ") + RetornaTabelaTemp(QStringLiteral("DesmAntRel")) +
                   QStringLiteral(" (cdEmpresa, cdMatriz, CicloAux, cdDesmameAnterior, dtDesmameAnterior, cdPartoAnterior, dtPartoAnterior)"
                                  " SELECT D.cdEmpresa, D.cdMatriz, D.Ciclo + 1, MAX(D.cdDesmame), MAX(D.dtDesmame), MAX(P.Codigo),"
                                  " MAX(P.dtInicioParto) FROM emrDesmame D INNER JOIN ") +
                   RetornaTabelaTemp(QStringLiteral("PartoRel")) +
                   QStringLiteral(" P ON P.cdMatriz = D.cdMatriz + 0 AND P.Ciclo = D.Ciclo WHERE ") + farm(QStringLiteral("D")) +
                   entre(QStringLiteral("D.dtDesmame"), menos(S, 400), mais(E, 400)) + QStringLiteral(" GROUP BY D.cdEmpresa, D.cdMatriz, D.Ciclo + 1"));
    }

    // 10. deaths and culls of the period that are not losses of a covering, of every farm
    esvazia(QueryAux, QStringLiteral("DNPRelPrincipal"));
    insere(QueryAux, QStringLiteral("DNPRelPrincipal"), {},
           QStringLiteral("INSERT INTO ") + RetornaTabelaTemp(QStringLiteral("DNPRelPrincipal")) +
               QStringLiteral(" (cdMatriz, cdEmpresa, cdTipoOcorrencia, dtOcorrencia) SELECT O.cdMatriz, O.cdEmpresa,"
                              " O.cdTipoOcorrencia, O.dtOcorrencia FROM emrOcorrencia O WHERE O.cdTipoOcorrencia IN (1, 2)"
                              " AND O.flAnimal = 'M' AND O.cdCobertura IS NULL") +
               entre(QStringLiteral("O.dtOcorrencia"), S, E));

    // 11-15. each of those sows' last covering, weaning, farrowing and loss, and whether she was
    // ever culled. The twins are never filled: the DNP block asks the events (FonteUltimosEventosDNP).
    if (!SessaoTabTemp().UsaGemea(QStringLiteral("DNPRelAuxC"))) ultimosEventosDNP(QueryAux);

    // 16. days between the failure of a cycle's previous covering and the next covering. The
    // previous covering (by code, of the same sow and cycle, whatever its date or farm) is asked
    // of each covering of the period among its cycle's few ("+ 0": by sow and cycle, not from the
    // code on). Only the coverings that follow another are written: the coverings block sums the
    // days of those it finds, and a first covering (or one with no sow or cycle) has no days to add.
    esvazia(QueryAux, QStringLiteral("MatrizParada"));
    const QString desmame = QStringLiteral("(SELECT") + s.GetSQLTop() +
                            QStringLiteral("1 DC.dtDesmame FROM emrDesmame DC WHERE DC.cdCobertura = X.cdAnterior AND DC.flDesmameParcial = 'N')");
    insere(QueryAux, QStringLiteral("MatrizParada"), {},
           QStringLiteral("INSERT INTO ") + RetornaTabelaTemp(QStringLiteral("MatrizParada")) +
               QStringLiteral(" (cdCobertura, DiasParada) SELECT X.cdCobertura, X.dtCobertura - ") +
               s.GetSQLDateTimeToDate(s.GetSQLCoalesce(QStringLiteral("O.dtOcorrenciaMin"), s.GetSQLDateToDateTime(desmame))) +
               QStringLiteral(" FROM (SELECT K.cdCobertura, K.dtCobertura, (SELECT MAX(CA.cdCobertura) FROM emrCobertura CA"
                              " WHERE CA.cdMatriz = K.cdMatriz AND CA.Ciclo = K.Ciclo AND CA.cdCobertura + 0 < K.cdCobertura) AS cdAnterior"
                              " FROM emrCobertura K WHERE ") +
               periodo(QStringLiteral("K")) + QStringLiteral(") X LEFT JOIN ") + RetornaTabelaTemp(QStringLiteral("OcoRel")) +
               QStringLiteral(" O ON O.cdCobertura = X.cdAnterior WHERE X.cdAnterior IS NOT NULL"));
    transacao.Commit();
}
