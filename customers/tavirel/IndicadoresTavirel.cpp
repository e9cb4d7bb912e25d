/*
 * Writes the weekly indicator files: vaccine use, sales, weanings and the lots' performance.
 * GeraArquivosTavirel fills the temporary tables the statements read, then runs each SQL
 * function's text through geraArquivo, which turns the rows into semicolon-separated Windows-1252
 * lines. Small helpers build the SQL pieces the statements share, chiefly the join that gives a
 * date its week. The order matters: Datas must be ready before the first statement, DesmParcialRel
 * before the weanings and DesempenhoLote before the last file.
 */
#include "customers/tavirel/IndicadoresTavirel.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"
#include "core/util/Pastas.h"
#include "core/util/SistemaIni.h"
#include "core/util/Win1252.h"
#include "data/herd/mrCustomSQL.h"
#include "data/reports/mrSQLDesempenhoLote.h"

#include <QDir>
#include <QSaveFile>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString kSecao = QStringLiteral("Tavirel");

QString dia(const QDate& d) { return mrSQLFirebird.getFormatedDate(d); }
QString tabela(const QString& nome) { return RetornaTabelaTemp(nome); }
QString formato(const QString& x, const QString& mascara) { return mrSQLFirebird.GetSQLFormatFloat(x, mascara); }
// A date as a day number, so means of dates can be taken.
QString numeroDia(const QString& x) { return QStringLiteral("CAST(DATEDIFF(DAY FROM DATE '1899-12-30' TO ") + x + QStringLiteral(") AS DOUBLE PRECISION)"); }
// The divisor that is 1 when the value is not positive.
QString divisor(const QString& x) { return QStringLiteral("IIF(") + x + QStringLiteral(" > 0, ") + x + QStringLiteral(", 1)"); }

// The week of each day of Datas (a day may have a row per farm) and the week's first and last day.
QString semanas(const QString& alias, const QString& coluna) {
    // S reduces Datas to one row per day, since a day repeated per farm would multiply the joined
    // rows and inflate the sums. The second join finds the week's bounds, matching the year too so
    // that equal week numbers of two years stay apart. The alias S is fixed: callers may filter on
    // S.Data, but one SELECT level can take this text only once.
    const QString d = tabela(QStringLiteral("Datas"));
    return QStringLiteral(" INNER JOIN (SELECT X.Data, MIN(X.Semana) AS Semana, MIN(X.AnoSemana) AS AnoSemana FROM ") + d +
           QStringLiteral(" X GROUP BY X.Data) S ON S.Data = ") + coluna +
           QStringLiteral(" INNER JOIN (SELECT Y.Semana, Y.AnoSemana, MIN(Y.Data) AS DataInicial, MAX(Y.Data) AS DataFinal FROM ") + d +
           QStringLiteral(" Y GROUP BY Y.Semana, Y.AnoSemana) ") + alias + QStringLiteral(" ON ") + alias + QStringLiteral(".Semana = S.Semana AND ") +
           alias + QStringLiteral(".AnoSemana = S.AnoSemana");
}

// The four first columns; `empresa` the farm's name column, `w` the alias of the week.
QString colunasSemana(const QString& empresa, const QString& w) {
    // Week 5 of 2023 is shown as "05/2023". The alias must offer Semana, AnoSemana, DataInicial
    // and DataFinal, which both the week join and the grouped weaning query do.
    return empresa + QStringLiteral(" AS \"Empresa\", LPAD(") + w + QStringLiteral(".Semana, 2, '0') || '/' || ") + w +
           QStringLiteral(".AnoSemana AS \"Semana\", ") + w + QStringLiteral(".DataInicial AS \"DataInicial\", ") + w +
           QStringLiteral(".DataFinal AS \"DataFinal\"");
}

// The mean entry of each lot, from its movements with animals coming in.
QString entradaMedia() {
    // The cast keeps the divisions below from being done on integers, which would cut off the
    // decimals.
    const QString n = QStringLiteral("CAST(SUM(M.qtAnimais) AS DOUBLE PRECISION)");
    // Means are weighted by animals: 100 animals born on day 10 and 300 on day 14 give (1000 +
    // 4200) / 400 = day 13.
    const QString dn = QStringLiteral("SUM(") + numeroDia(QStringLiteral("M.dtNascimento")) + QStringLiteral(" * M.qtAnimais) / ") + divisor(n);
    const QString de = QStringLiteral("SUM(") + numeroDia(QStringLiteral("M.dtMovimentacao")) + QStringLiteral(" * M.qtAnimais) / ") + divisor(n);
    // Only positive quantities count as entries. A lot without such movements has no row here, so
    // the statements that inner join this leave that lot out.
    return QStringLiteral("(SELECT M.cdLote, ") + dn + QStringLiteral(" AS DataNasc, ") + de + QStringLiteral(" AS DataEntrada, SUM(M.Peso) / ") +
           divisor(n) + QStringLiteral(" AS PesoMedioEnt, ROUND(") + de + QStringLiteral(" - ") + dn +
           QStringLiteral(", 1) AS IdadeEntrada FROM emrMovAnimais M WHERE M.qtAnimais > 0 AND M.cdLote IS NOT NULL GROUP BY M.cdLote)");
}

// The lot's note of the day: the first by code, and " - " and the last when there are more.
QString motivo() {
    // The text refers to the alias L of the surrounding statement, which must have cdLote and
    // dtLancamento.
    const QString notas = QStringLiteral(" FROM emrInfoAdicional I WHERE I.cdLote = L.cdLote AND I.dtInfoAdicional = L.dtLancamento");
    // One note gives that note, three notes A, B and C give "A - C", and none gives an empty text.
    // Each COALESCE matters because joining a null would make the whole text null.
    return QStringLiteral("COALESCE((SELECT FIRST 1 I.informacao") + notas + QStringLiteral(" ORDER BY I.cdInfoAdicional), '') || IIF((SELECT COUNT(*)") +
           notas + QStringLiteral(") > 1, ' - ' || COALESCE((SELECT FIRST 1 I.informacao") + notas +
           QStringLiteral(" ORDER BY I.cdInfoAdicional DESC), ''), '')");
}

void grava(const QString& caminho, const QByteArray& bytes) {
    // whole or not at all: the cooperative's system never reads half a file
    QSaveFile f(caminho);
    // The target is replaced only by commit(). When opening, writing or committing fails, an
    // existing file stays as it was and the exception carries the reason.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw EvdErro(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(QDir::toNativeSeparators(caminho), f.errorString()));
}

// The rows of the statement as the file's lines; false (nothing written) without rows.
bool geraArquivo(TvdConnection& conexao, const QString& sql, const QString& caminho, const QString& passo) {
    QSqlQuery q = conexao.Executa(sql, passo);
    // Without rows a file left by an earlier run is not touched, and the caller does not list this
    // path as written.
    if (!q.next()) return false;
    const QSqlRecord registro = q.record();
    QStringList nomes;
    for (int i = 0; i < registro.count(); ++i) nomes << registro.fieldName(i);
    // The heading line comes from the column aliases of the statement, so renaming an alias or
    // moving a column changes the file's layout.
    QByteArray bytes = CodificaWin1252(nomes.join(QLatin1Char(';'))) + "\r\n";
    // The test above already stands on the first row, so the loop handles it before moving on.
    do {
        QStringList campos;
        for (int i = 0; i < registro.count(); ++i) {
            const QVariant v = q.value(i);
            // A null still adds an empty field, which keeps the later fields under their headings.
            // Dates lose their time of day.
            if (v.isNull())
                campos << QString();
            else if (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime)
                campos << v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
            else
                campos << v.toString();
        }
        bytes += CodificaWin1252(campos.join(QLatin1Char(';'))) + "\r\n";
    } while (q.next());
    grava(caminho, bytes);
    return true;
}

}  // namespace

// The position in the list selects the code: a serial equal to the second entry gives "0027". An
// empty or unknown serial gives "0000", and if two entries are equal the later one wins.
QString CodigoUnidadeTavirel(const QString& serie, const QStringList& seriesUnidades) {
    static const int codigos[] = {18, 27, 34};
    const QString s = serie.trimmed();
    int codigo = 0;
    for (int i = 0; i < 3 && i < seriesUnidades.size() && !s.isEmpty(); ++i)
        if (seriesUnidades[i].trimmed() == s) codigo = codigos[i];
    return QStringLiteral("%1").arg(codigo, 4, 10, QLatin1Char('0'));
}

QString PastaTavirel() {
    QString p = LeIniSistema(kSecao, QStringLiteral("Pasta"), QDir(Pastas::Dados()).filePath(QStringLiteral("SISTEMA_TAVIREL/VANDOREL/")));
    // NomeArquivoTavirel joins folder and name directly, so the folder must end with a separator.
    if (!p.endsWith(QLatin1Char('/')) && !p.endsWith(QLatin1Char('\\'))) p += QLatin1Char('/');
    return p;
}

QStringList SeriesUnidadesTavirel() {
    // The order must follow the codes in CodigoUnidadeTavirel, which pairs them by position.
    return {LeIniSistema(kSecao, QStringLiteral("Serie18")), LeIniSistema(kSecao, QStringLiteral("Serie27")),
            LeIniSistema(kSecao, QStringLiteral("Serie34"))};
}

const QStringList& ArquivosTavirel() {
    // The order is the numbering used by GeraArquivosTavirel: position 1 is CONSUMO and position 4
    // is CRECHE.
    static const QStringList a{QStringLiteral("CONSUMO"), QStringLiteral("VENDAS"), QStringLiteral("MATERN"), QStringLiteral("CRECHE")};
    return a;
}

QString NomeArquivoTavirel(const QString& pasta, const QString& prefixo, const QString& unidade) {
    // Prefix VENDAS and unit 0027 give "VENDAS_0027.TXT" in the folder.
    return pasta + prefixo + QLatin1Char('_') + unidade + QStringLiteral(".TXT");
}

// One row per vaccine entry of a lot from 90 days ago to today, both included. The age is the
// entry's day number less the lot's mean birth day, so it can have a decimal, and ABS shows the
// quantity without its sign.
QString SQLConsumoTavirel(const QDate& hoje) {
    return QStringLiteral("SELECT ") + colunasSemana(QStringLiteral("EM.nmEmpresa"), QStringLiteral("W")) +
           QStringLiteral(", LO.nmLote AS \"nmLote\", V.nmVacina AS \"nmVacina\", L.dtLancamento AS \"dtLancamento\", ") +
           formato(numeroDia(QStringLiteral("L.dtLancamento")) + QStringLiteral(" - ME.DataNasc"), QStringLiteral("#0.0")) +
           QStringLiteral(" AS \"Idade\", ") + formato(QStringLiteral("ABS(L.qtVacina)"), QStringLiteral("#,#0.0")) +
           QStringLiteral(" AS \"qtVacina\", ") + motivo() +
           QStringLiteral(" AS \"Motivo\" FROM emrLancamentoVacina L INNER JOIN emrEmpresa EM ON EM.cdEmpresa = L.cdEmpresa"
                          " INNER JOIN emrLote LO ON LO.cdLote = L.cdLote INNER JOIN ") +
           entradaMedia() + QStringLiteral(" ME ON ME.cdLote = L.cdLote INNER JOIN emrVacina V ON V.cdVacina = L.cdVacina") +
           semanas(QStringLiteral("W"), QStringLiteral("L.dtLancamento")) + QStringLiteral(" WHERE L.cdLote IS NOT NULL AND S.Data BETWEEN ") +
           dia(hoje.addDays(-90)) + QStringLiteral(" AND ") + dia(hoje) + QStringLiteral(" ORDER BY L.dtLancamento, LO.nmLote");
}

QString SQLVendasTavirel(const QDate& hoje) {
    // The age at sale is rounded to whole days before the entry age, which keeps one decimal, is
    // taken from it.
    const QString idade = QStringLiteral("ROUND(MV.dtMovimentacao - MV.dtNascimento)");
    // Sales may be stored with negative quantities, so ABS comes before the division. For zero or
    // null, divisor() gives 1 and the division cannot fail.
    const QString pesoMedio = QStringLiteral("MV.Peso / ") + divisor(QStringLiteral("ABS(MV.qtAnimais)"));
    const QString dias = idade + QStringLiteral(" - ME.IdadeEntrada");
    // The daily gain is the weight gained since entry over the days since entry: from 6.3 at 21
    // days to 23.1 at 63 days is 16.8 / 42 = 0.400. The buyer is left joined, so a sale without
    // one still appears.
    return QStringLiteral("SELECT ") + colunasSemana(QStringLiteral("EM.nmEmpresa"), QStringLiteral("W")) +
           QStringLiteral(", LO.nmLote AS \"nmLote\", EN.nmEntidade AS \"nmComprador\", MV.dtMovimentacao AS \"DataVenda\", CAST(") + idade +
           QStringLiteral(" AS INTEGER) AS \"Idade\", ") + formato(pesoMedio, QStringLiteral("#0.00")) +
           QStringLiteral(" AS \"PesoMedioLeitao\", ABS(MV.qtAnimais) AS \"qtAnimais\", ") + formato(QStringLiteral("MV.Peso"), QStringLiteral("#,0.00")) +
           QStringLiteral(" AS \"PesoTotal\", ") +
           formato(QStringLiteral("(") + pesoMedio + QStringLiteral(" - ME.PesoMedioEnt) / ") + divisor(QStringLiteral("(") + dias + QStringLiteral(")")),
                   QStringLiteral("#,##0.000")) +
           QStringLiteral(" AS \"GPD\" FROM emrMovAnimais MV LEFT JOIN evdEntidade EN ON EN.cdEntidade = MV.cdEntidade"
                          " INNER JOIN emrEmpresa EM ON EM.cdEmpresa = MV.cdEmpresa INNER JOIN emrLote LO ON LO.cdLote = MV.cdLote INNER JOIN ") +
           entradaMedia() + QStringLiteral(" ME ON ME.cdLote = MV.cdLote") + semanas(QStringLiteral("W"), QStringLiteral("MV.dtMovimentacao")) +
           QStringLiteral(" WHERE MV.flTipo = 'V' AND MV.cdLote IS NOT NULL AND S.Data BETWEEN ") + dia(hoje.addDays(-90)) +
           QStringLiteral(" AND ") + dia(hoje) + QStringLiteral(" ORDER BY MV.dtMovimentacao, LO.nmLote");
}

// Weanings are grouped by farm and week, and a week counts only when all of it lies within the
// last 365 days, so the running week is absent until its last day.
QString SQLMaternTavirel(const QDate& hoje) {
    // The litter is the live births plus piglets received less those given away: 12 + 2 - 3 = 11.
    // Null or negative counts are taken as 0, so one missing number does not make the litter null.
    const QString nascidos = QStringLiteral("(IIF(P.nuVivo > 0, P.nuVivo, 0) + IIF(D.nuRecebido > 0, D.nuRecebido, 0) - IIF(D.nuDoado > 0, D.nuDoado, 0))");
    // A mating without partial weanings has no DP row and its sum is null. Taking it as 0 keeps
    // the final weaning's own figures, which would otherwise become null in the addition.
    const auto parcialDe = [](const QString& c) { return QStringLiteral("IIF(SUM(DP.") + c + QStringLiteral(") > 0, SUM(DP.") + c + QStringLiteral("), 0)"); };
    // sums per farm and week first, the means from them
    const QString somas =
        QStringLiteral("SELECT EM.nmEmpresa, W.Semana, W.AnoSemana, W.DataInicial, W.DataFinal, CAST(SUM(") + nascidos +
        QStringLiteral(") AS DOUBLE PRECISION) AS N, SUM(P.PesoMedioNascimento * ") + nascidos +
        QStringLiteral(") AS PesoNasc, CAST(SUM(D.nuMorto) AS DOUBLE PRECISION) AS Mortos, CAST(SUM(D.nuDesmamado) + ") + parcialDe(QStringLiteral("nuDesmamadosParc")) +
        QStringLiteral(" AS DOUBLE PRECISION) AS Desmamados, SUM(D.PesoLeitegada) + ") + parcialDe(QStringLiteral("PesoTotalDesmamadosParc")) +
        QStringLiteral(" AS PesoDesm, SUM(CAST(MV.dtMovimentacao - MV.dtNascimento AS DOUBLE PRECISION) * D.nuDesmamado) + ") +
        parcialDe(QStringLiteral("SomaIdadeDesmamadosParc")) +
        QStringLiteral(" AS Idades FROM emrDesmame D INNER JOIN emrParto P ON P.cdCobertura = D.cdCobertura"
                       " INNER JOIN emrMovAnimais MV ON MV.cdMovAnimais = D.cdMovAnimais LEFT JOIN ") +
        tabela(QStringLiteral("DesmParcialRel")) +
        QStringLiteral(" DP ON DP.cdCobertura = D.cdCobertura INNER JOIN emrEmpresa EM ON EM.cdEmpresa = D.cdEmpresa") +
        semanas(QStringLiteral("W"), QStringLiteral("D.dtDesmame")) + QStringLiteral(" WHERE D.flDesmameParcial = 'N' AND W.DataInicial >= ") +
        dia(hoje.addDays(-365)) + QStringLiteral(" AND W.DataFinal <= ") + dia(hoje) +
        QStringLiteral(" GROUP BY EM.nmEmpresa, W.Semana, W.AnoSemana, W.DataInicial, W.DataFinal");
    // Dividing sums weights each mean by piglets. Ten weaned at 21 days and two partially weaned
    // at 18 give (210 + 36) / 12 = 20.5 days, where a plain mean of the two ages would give 19.5.
    const QString pesoNasc = QStringLiteral("(G.PesoNasc / ") + divisor(QStringLiteral("G.N")) + QLatin1Char(')');
    const QString pesoDesm = QStringLiteral("(G.PesoDesm / ") + divisor(QStringLiteral("G.Desmamados")) + QLatin1Char(')');
    const QString idade = QStringLiteral("(G.Idades / ") + divisor(QStringLiteral("G.Desmamados")) + QLatin1Char(')');
    // The daily gain is weaning weight less birth weight over the weaning age: (6.5 - 1.4) / 20.4
    // = 0.250. With no weaning weight it stays null and the field is written empty.
    return QStringLiteral("SELECT ") + colunasSemana(QStringLiteral("G.nmEmpresa"), QStringLiteral("G")) + QStringLiteral(", ") +
           formato(pesoNasc, QStringLiteral("#,##0.00")) + QStringLiteral(" AS \"PesoMedioNascRelDesmames\", ") +
           formato(QStringLiteral("G.Mortos / ") + divisor(QStringLiteral("G.N")) + QStringLiteral(" * 100"), QStringLiteral("#,##0.00")) +
           QStringLiteral(" AS \"PercMortesRelDesmames\", ") + formato(pesoDesm, QStringLiteral("#,##0.00")) + QStringLiteral(" AS \"PesoMedioDesmame\", ") +
           formato(idade, QStringLiteral("#,##0.00")) + QStringLiteral(" AS \"IdadeMediaDesmame\", ") +
           formato(QStringLiteral("IIF(") + pesoDesm + QStringLiteral(" IS NULL, NULL, (") + pesoDesm + QStringLiteral(" - ") + pesoNasc +
                       QStringLiteral(") / ") + divisor(idade) + QLatin1Char(')'),
                   QStringLiteral("#,##0.000")) +
           QStringLiteral(" AS \"GPD\" FROM (") + somas + QStringLiteral(") G ORDER BY G.DataInicial, G.nmEmpresa");
}

// The figures come ready from the temporary table DesempenhoLote and are only formatted here, so
// the table must be filled first. The lot's history, matched by lot, phase and farm, supplies the
// exit date that selects the row and decides its week.
QString SQLCrecheTavirel(const QDate& hoje) {
    return QStringLiteral("SELECT ") + colunasSemana(QStringLiteral("EM.nmEmpresa"), QStringLiteral("W")) + QStringLiteral(", DL.nmLote AS \"nmLote\", ") +
           formato(QStringLiteral("DL.IdadeSaida"), QStringLiteral("#0.0")) + QStringLiteral(" AS \"IdadeSaida\", ") +
           formato(QStringLiteral("DL.PesoSaida"), QStringLiteral("#0.00")) + QStringLiteral(" AS \"PesoSaida\", ") +
           formato(QStringLiteral("DL.GPD"), QStringLiteral("#0.000")) + QStringLiteral(" AS \"GPD\", ") +
           formato(QStringLiteral("DL.PercMortalidade"), QStringLiteral("#0.00")) + QStringLiteral(" AS \"PercMortalidade\", ") +
           formato(QStringLiteral("DL.ConvAlimentar"), QStringLiteral("#0.000")) + QStringLiteral(" AS \"ConvAlimentar\" FROM ") +
           tabela(QStringLiteral("DesempenhoLote")) +
           QStringLiteral(" DL INNER JOIN emrHistoricoLote H ON H.cdLote = DL.cdLote AND H.cdFase = DL.cdFase AND H.cdEmpresa = DL.cdEmpresa"
                          " INNER JOIN emrEmpresa EM ON EM.cdEmpresa = DL.cdEmpresa") +
           semanas(QStringLiteral("W"), QStringLiteral("H.dtSaida")) + QStringLiteral(" WHERE H.dtSaida BETWEEN ") + dia(hoje.addDays(-365)) +
           QStringLiteral(" AND ") + dia(hoje) + QStringLiteral(" ORDER BY H.dtSaida, DL.nmLote");
}

QStringList GeraArquivosTavirel(TvdConnection& conexao, const QString& pasta, const QString& unidade, const QDate& hoje,
                                const TProgressoTavirel& progresso) {
    // Each statement joins Datas, so the days are prepared before any of them. A week containing
    // the day 365 days ago can begin up to 6 days earlier, hence 371, and the current one can end
    // up to 6 days ahead. With fewer days those weeks would show wrong first or last dates.
    TvdQuery q(&conexao);
    // every day the files read, with whole weeks at both ends
    mrSQLFirebird.PreparaDatas(q, hoje.addDays(-371), hoje.addDays(6));
    QStringList escritos;
    // Positions start at 1, like the progress steps, so 1 is subtracted for the list. Only files
    // that had rows join the returned list.
    const auto arquivo = [&](int posicao, const QString& sql) {
        const QString prefixo = ArquivosTavirel().at(posicao - 1);
        const QString caminho = NomeArquivoTavirel(pasta, prefixo, unidade);
        if (geraArquivo(conexao, sql, caminho, QStringLiteral("Tavirel ") + prefixo)) escritos << caminho;
    };
    if (progresso) progresso(1);
    arquivo(1, SQLConsumoTavirel(hoje));
    if (progresso) progresso(2);
    arquivo(2, SQLVendasTavirel(hoje));
    if (progresso) progresso(3);
    // the partial weanings of each mating, of the farm's last two years
    mrSQLFirebird.LimpaTabelaTemp(QStringLiteral("DesmParcialRel"));
    // Each animal's age counts once: 8 piglets weaned at 20 days add 160. SQLMaternTavirel adds
    // this to the final weaning's sum before dividing by all the weaned.
    const QString idade = QStringLiteral("SUM((MV.dtMovimentacao - MV.dtNascimento) * D.nuDesmamado)");
    // The weanings file looks back 365 days and this table 765, so even a litter finished at the
    // start of that period finds partial weanings up to 400 days older. FiltroEmpresa() follows
    // "D." directly, so its text must begin with a column name.
    conexao.Executa(QStringLiteral("INSERT INTO ") + tabela(QStringLiteral("DesmParcialRel")) +
                        QStringLiteral(" (cdCobertura, nuDesmamadosParc, PesoTotalDesmamadosParc, SomaIdadeDesmamadosParc)"
                                       " SELECT D.cdCobertura, IIF(SUM(D.nuDesmamado) > 0, SUM(D.nuDesmamado), 0),"
                                       " IIF(SUM(D.PesoLeitegada) > 0, SUM(D.PesoLeitegada), 0), IIF(") +
                        idade + QStringLiteral(" > 0, ") + idade +
                        QStringLiteral(", 0) FROM emrDesmame D INNER JOIN emrMovAnimais MV ON MV.cdMovAnimais = D.cdMovAnimais WHERE D.") +
                        FiltroEmpresa() + QStringLiteral(" AND D.flDesmameParcial = 'S' AND D.dtDesmame BETWEEN ") + dia(hoje.addDays(-765)) +
                        QStringLiteral(" AND ") + dia(hoje) + QStringLiteral(" GROUP BY D.cdCobertura"),
                    QStringLiteral("Tavirel DesmParcialRel"));
    arquivo(3, SQLMaternTavirel(hoje));
    if (progresso) progresso(4);
    // The period is the same 365 days by which SQLCrecheTavirel filters the exit dates, so the two
    // must be changed together.
    TmrSQLDesempenhoLote::PreencheDesempenhoLote(q, QStringLiteral("4"), {}, {}, {}, {}, 0, false, true, false, hoje.addDays(-365), hoje, {});
    arquivo(4, SQLCrecheTavirel(hoje));
    // The list holds the paths written in this run and is empty when no statement returned rows.
    return escritos;
}
