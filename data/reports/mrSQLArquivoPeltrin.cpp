/*
 * Exports sow data as a tab-separated text file. RetornaSQL builds a statement whose inner select
 * gathers one row per sow and whose outer select replaces missing values with a dot;
 * RetornaDadosArquivoPeltrin runs it, collects the whole text in memory and then writes it at
 * once. The readers of the file go by position, so header, field list and column aliases have to
 * agree.
 */
#include "data/reports/mrSQLArquivoPeltrin.h"

#include "core/app/GlobaisGranja.h"
#include "core/db/vdQuery.h"
#include "core/util/Excecoes.h"
#include "data/herd/mrCustomSQL.h"

#include <QDir>
#include <QSaveFile>

// The headings follow the order of campos in RetornaDadosArquivoPeltrin; a change in one list
// without the other puts values under the wrong heading.
const QString TmrSQLArquivoPeltrin::Cabecalho =
    QStringLiteral("SowId\tAltId\tEntryDate\tParity\tServGroup\tServDate\tBoar\tFarrowDate\tLiveBorn\tDeadBorn\tWeanDate\tWeaned");
const QString TmrSQLArquivoPeltrin::NomeArquivo = QStringLiteral("Peltrin.txt");

namespace {

TmrCustomSQL& s() { return mrSQLFirebird; }

// The date is turned into text before the coalesce, because '.' could not stand in for a value of
// type date.
QString data(const QString& x) {
    return s().GetSQLCoalesce(s().GetSQLFormatDate(x, QStringLiteral("yyyy-mm-dd")), QStringLiteral("'.'"));
}
// Only a null becomes '.'; a count of zero is still written as 0.
QString inteiro(const QString& x) { return s().GetSQLCoalesce(s().GetSQLIntToStr(x, 20), QStringLiteral("'.'")); }

// The farrowings of the sow's current cycle, each once (a litter with a partial and a final
// weaning is joined to both).
QString somaPartos(const QString& expressao) {
    // A correlated subquery: the select around it must name the sow table em. With 12 live-born
    // and weanings of 4 and 7, a sum over the joined rows would give 24, while this gives 12. It
    // is null without a farrowing.
    return QStringLiteral("(SELECT SUM(") + expressao +
           QStringLiteral(") FROM emrParto p INNER JOIN emrCobertura c ON c.cdCobertura = p.cdCobertura"
                          " WHERE c.cdMatriz = em.cdMatriz AND c.Ciclo = em.nuCiclos)");
}

}  // namespace

void TmrSQLArquivoPeltrin::RetornaSQL(QStringList& sql) {
    // The weaned piglets can be summed over the join, since each weaning brings its own row, but
    // the farrowing counts need somaPartos. The left joins keep an active sow with no covering in
    // her current cycle, whose later columns are then dots. Sorting uses the real entry date of X,
    // not its text.
    sql = QStringList{
        QStringLiteral("SELECT X.cdMatriz, X.id1, CAST('.' AS VARCHAR(1)) As id2, ") + data(QStringLiteral("X.dtEntrada")) + QStringLiteral(" As dataEntrada,"),
        QStringLiteral("       X.nuCiclos, ") + s().GetSQLCoalesce(QStringLiteral("X.idReprodutor"), QStringLiteral("'.'")) +
            QStringLiteral(" As idReprodutor,"),
        QStringLiteral("       IIF(X.dtCobertura Is Not Null, ") + s().GetSQLIntToStr(s().GetSQLWeekYear(QStringLiteral("X.dtCobertura")), 20) +
            QStringLiteral(", '.') AS semanaCobertura,"),
        QStringLiteral("       ") + data(QStringLiteral("X.dtCobertura")) + QStringLiteral(" As dataCobertura, ") +
            data(QStringLiteral("X.dtParto")) + QStringLiteral(" As dataParto, ") + data(QStringLiteral("X.dtDesmame")) +
            QStringLiteral(" As dataDesmame,"),
        QStringLiteral("       ") + inteiro(QStringLiteral("X.vivos")) + QStringLiteral(" As NascidosVivos, ") +
            inteiro(QStringLiteral("X.mortos")) + QStringLiteral(" As Natimortos, ") + inteiro(QStringLiteral("X.desmamados")) +
            QStringLiteral(" As qtdDesmamados"),
        QStringLiteral("  FROM (SELECT em.cdMatriz, em.id2 AS id1, Max(em.dtEntrada) AS dtEntrada, em.nuCiclos, Max(er.id1) AS idReprodutor,"),
        QStringLiteral("               Max(ec.dtCobertura) AS dtCobertura, Max(ep.dtInicioParto) AS dtParto, Max(ed.dtDesmame) AS dtDesmame,"),
        QStringLiteral("               ") + somaPartos(QStringLiteral("p.nuVivo")) + QStringLiteral(" AS vivos,"),
        QStringLiteral("               ") +
            somaPartos(QStringLiteral("Coalesce(p.nuMumificado, 0) + Coalesce(p.nuNatimorto, 0) + Coalesce(p.nuMortoAoNascer, 0)")) +
            QStringLiteral(" AS mortos,"),
        QStringLiteral("               Sum(ed.nuDesmamado) AS desmamados"),
        QStringLiteral("          FROM (emrMatriz em"),
        QStringLiteral("          LEFT JOIN (((emrCobertura ec"),
        QStringLiteral("                      LEFT JOIN emrReprodutor er On ec.cdReprodutor = er.cdReprodutor)"),
        QStringLiteral("                      LEFT JOIN emrParto ep On ec.cdCobertura = ep.cdCobertura)"),
        QStringLiteral("                      LEFT JOIN emrDesmame ed On ec.cdCobertura = ed.cdCobertura)"),
        QStringLiteral("            On em.cdMatriz = ec.cdMatriz And em.nuCiclos = ec.ciclo)"),
        QStringLiteral("         WHERE em.") + FiltroEmpresa(),
        QStringLiteral("           and em.flSituacao = 'A'"),
        QStringLiteral("         GROUP BY em.cdMatriz, em.id2, em.nuciclos, ec.ciclo, em.cdEmpresa) X"),
        QStringLiteral(" ORDER BY X.dtEntrada, X.cdMatriz")};
}

// A blank folder gives the bare file name, which resolves against the current directory.
QString TmrSQLArquivoPeltrin::CaminhoArquivo(const QString& pasta) {
    // a folder typed without its separator still names the folder
    return pasta.trimmed().isEmpty() ? NomeArquivo : QDir(pasta.trimmed()).filePath(NomeArquivo);
}

bool TmrSQLArquivoPeltrin::RetornaDadosArquivoPeltrin(TvdQuery& query, const QString& pasta) {
    query.Close();
    RetornaSQL(query.SQL());
    query.Open();
    // Leaves before the file is touched, so an earlier export stays in place.
    if (query.IsEmpty()) return false;
    static const char* const campos[] = {"id1",        "id2",        "dataEntrada",   "nuCiclos",   "semanaCobertura", "dataCobertura",
                                         "idReprodutor", "dataParto", "NascidosVivos", "NatiMortos", "DataDesmame",     "qtdDesmamados"};
    QByteArray texto = Cabecalho.toLatin1() + "\r\n";
    for (query.First(); !query.Eof(); query.Next()) {
        QStringList linha;
        for (const char* c : campos) linha << query.FieldByName(QString::fromLatin1(c)).AsString();
        texto += linha.join(QLatin1Char('\t')).toLatin1() + "\r\n";
    }
    const QString arquivo = CaminhoArquivo(pasta);
    QSaveFile f(arquivo);
    // The tests run from left to right and stop at the first failure. After a short write commit
    // is not reached, and the destructor of QSaveFile discards the unfinished temporary file.
    if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size() || !f.commit())
        throw EvdErro(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(QDir::toNativeSeparators(arquivo), f.errorString()));
    return true;
}
