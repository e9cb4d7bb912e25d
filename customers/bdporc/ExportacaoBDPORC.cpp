/*
 * Gathers one company's sow and boar events into a temporary table with INSERT ... SELECT
 * commands, corrects the cycles after abortions and writes the sorted rows as a
 * semicolon-separated text file. PreencheTabelaBDPORC has to run before GravaArquivoVSI, which
 * only reads that table. The farm code kept in m_codGranja ties the file's name to its lines. The
 * mapping functions at the end maintain the codes that the inserts copy from the breed and cause
 * tables, so a change there shows up only after the table is filled again.
 */
#include "customers/bdporc/ExportacaoBDPORC.h"

#include "core/db/EscopoTransacao.h"
#include "core/db/TabelasTemp.h"
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "core/sql/vdCustomSQL.h"
#include "core/util/Excecoes.h"
#include "core/util/Win1252.h"

#include <QSaveFile>

namespace {

const QString kTabela = QStringLiteral("BDPORC");

// Each content field is its text or '' when its source is NULL, followed by ';'.
QString data(const QString& x) {
    // The NULL test matters because in SQL a NULL operand makes a whole "||" chain NULL: one
    // missing date would wipe out the entire content of the row.
    return QStringLiteral("IIF(") + x + QStringLiteral(" IS NOT NULL, ") + vdCustomSQL.GetSQLFormatDate(x, QStringLiteral("DD/MM/YY")) +
           QStringLiteral(", '')");
}
QString hora(const QString& x) {
    return QStringLiteral("IIF(") + x + QStringLiteral(" IS NOT NULL, ") + vdCustomSQL.GetSQLFormatDate(x, QStringLiteral("HH:NN")) +
           QStringLiteral(", '')");
}
// Serves prices as well as weights, so both are written with the same mask.
QString peso(const QString& x) {
    return QStringLiteral("IIF(") + x + QStringLiteral(" IS NOT NULL, ") + vdCustomSQL.GetSQLFormatFloat(x, QStringLiteral("##0.0")) +
           QStringLiteral(", '')");
}
QString inteiro(const QString& x) {
    return QStringLiteral("IIF(") + x + QStringLiteral(" IS NOT NULL, CAST(") + x + QStringLiteral(" AS VARCHAR(20)), '')");
}
QString codigo(const QString& x) { return QStringLiteral("IIF(") + x + QStringLiteral(" IS NOT NULL, TRIM(") + x + QStringLiteral("), '')"); }
QString texto(const QString& x) { return QStringLiteral("COALESCE(") + x + QStringLiteral(", '')"); }
const QString vazio = QStringLiteral("''");

// Two fields a and b give "a || ';' || b || ';' || ''", so the content ends with one separator too
// many; AbreArquivoBDPORC cuts that last character off when it reads the rows.
QString conteudo(const QStringList& campos) {
    QString r;
    for (const QString& c : campos) r += c + QStringLiteral(" || ';' || ");
    return r + QStringLiteral("''");
}

// An identification loses its last two characters when it holds "@".
QString semArroba(const QString& x) {
    // "A123@7" has 6 characters and keeps the first 4, "A123". A NULL fails the LIKE and comes
    // back as NULL, so inside conteudo the result still needs texto around it.
    return QStringLiteral("IIF(") + x + QStringLiteral(" LIKE '%@%', LEFT(") + x + QStringLiteral(", CHAR_LENGTH(") + x +
           QStringLiteral(") - 2), ") + x + QLatin1Char(')');
}

// The SELECT that follows must deliver its values in this order. Only one animal column is named,
// cdMatriz or cdReprodutor; the other is not filled, and that is how the reading query tells sows
// from boars.
QString colunas(const char* animal) {
    return QStringLiteral("(codigo, ") + QLatin1String(animal) +
           QStringLiteral(", ordem, ordemNoCiclo, data, dtRegistro, ciclo, conteudo)");
}

// The mating's cycle is closed: a total weaning, or an occurrence bound to it that is not a
// reproductive loss tied to another.
const QString cicloFechado =
    QStringLiteral("(EXISTS (SELECT 1 FROM emrDesmame DT WHERE DT.cdCobertura = C.cdCobertura AND DT.flDesmameParcial = 'N') OR "
                   "EXISTS (SELECT 1 FROM emrOcorrencia OC WHERE OC.cdCobertura = C.cdCobertura AND OC.cdPerdaReprodRelacionada IS NULL))");
// Like cicloFechado, this refers to the alias C, so a command that uses it must join emrCobertura
// under that name.
const QString desmameTotal =
    QStringLiteral("EXISTS (SELECT 1 FROM emrDesmame DT WHERE DT.cdCobertura = C.cdCobertura AND DT.flDesmameParcial = 'N')");

// Gives an empty text when the query has no row; the caller decides whether that is an error.
QString exigeTexto(TvdConnection& c, const QString& sql, int coluna = 0) {
    TvdQuery q(&c);
    q.SQL() << sql;
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(coluna).AsString();
}

}  // namespace

TExportacaoBDPORC::TExportacaoBDPORC(TvdConnection& conexao, int cdEmpresa) : m_conexao(conexao), m_empresa(cdEmpresa) {}

QString TExportacaoBDPORC::Tabela() const { return RetornaTabelaTemp(kTabela); }

void TExportacaoBDPORC::CriaTabelaBDPORC() { RecriaTabelaTemp(kTabela); }

// Only builds the commands; PreencheTabelaBDPORC runs them in the order of this vector. A step's
// number is not its place here: abortions carry 8 but come before farrowings, which carry 3. The
// order of insertion does not reach the file, since the rows are sorted when they are read.
std::vector<TPassoBDPORC> TExportacaoBDPORC::Passos() const {
    const QString t = QStringLiteral("INSERT INTO ") + Tabela() + QLatin1Char(' ');
    const QString e = QString::number(m_empresa);
    // Goes right after a column name. Events dated after today stay out, and so do those without a
    // date, because a comparison with NULL is not true.
    const QString hoje = QStringLiteral(" <= CURRENT_DATE");
    std::vector<TPassoBDPORC> p;

    // The literal in the code column already holds a semicolon, so it becomes two fields of the
    // file. The zeros in ordem and ordemNoCiclo put the entry ahead of the sow's other rows. The
    // inner join leaves out a sow without a breed, while a breed without a mapped code only leaves
    // its field empty.
    p.push_back({1, QStringLiteral("Matriz"),
                 {t + colunas("cdMatriz") +
                  QStringLiteral(" SELECT IIF(M.flCompraGestante = 'S', 'A;A3', 'A;A1'), M.cdMatriz, 0, 0, M.dtEntrada, M.dtRegistro, "
                                 "M.CicloEntrada, ") +
                  conteudo({QStringLiteral("'1'"), codigo(QStringLiteral("R.cdBDPorcRaca")), vazio, data(QStringLiteral("M.dtEntrada")),
                            vazio, vazio, peso(QStringLiteral("M.PesoEntrada")), vazio, vazio, peso(QStringLiteral("M.vlCompra")), vazio}) +
                  QStringLiteral(" FROM emrMatriz M INNER JOIN emrRaca R ON R.cdRaca = M.cdRaca WHERE M.cdEmpresa = ") + e +
                  QStringLiteral(" AND M.dtEntrada") + hoje}});

    // Writes one row per service, not per mating. The data column holds the mating's date, which
    // the other events of the cycle repeat, so within a cycle ordemNoCiclo decides the order: a
    // second service gets 12 and comes before the farrowing with 20. A mating whose cycle is still
    // open is not exported.
    p.push_back({2, QStringLiteral("Coberturas"),
                 {t + colunas("cdMatriz") +
                  QStringLiteral(" SELECT 'C', C.cdMatriz, 2, 10 + MO.nuMonta, C.dtCobertura, MO.dtRegistro, C.Ciclo, ") +
                  conteudo({vazio, vazio, texto(semArroba(QStringLiteral("LEFT(R.Id1, 18)"))),
                            texto(semArroba(QStringLiteral("LEFT(R.Id2, 10)"))), data(QStringLiteral("R.dtNascimento")),
                            inteiro(QStringLiteral("MO.nuMonta")), data(QStringLiteral("MO.dtMonta")), hora(QStringLiteral("MO.horaMonta")),
                            QStringLiteral("IIF(MO.flInseminacao = 'S', '2', '1')"), QStringLiteral("'0'"),
                            peso(QStringLiteral("C.PesoMatriz"))}) +
                  QStringLiteral(" FROM emrMonta MO INNER JOIN emrReprodutor R ON R.cdReprodutor = MO.cdReprodutor"
                                 " INNER JOIN emrCobertura C ON C.cdCobertura = MO.cdCobertura WHERE C.cdEmpresa = ") +
                  e + QStringLiteral(" AND C.dtCobertura") + hoje + QStringLiteral(" AND ") + cicloFechado}});

    // Two commands, one for each occurrence type, form a single step, so the callback announces it
    // once. The real abortion date goes into the content, while the data column keeps the mating's
    // date; ComandosAjusteCiclos relies on that.
    TPassoBDPORC abortos{8, QStringLiteral("Abortos"), {}};
    for (int tipo : {4, 7})
        abortos.comandos << t + colunas("cdMatriz") +
                                QStringLiteral(" SELECT 'AB', C.cdMatriz, 2, 50, C.dtCobertura, O.dtRegistro, C.Ciclo, ") +
                                conteudo({data(QStringLiteral("O.dtOcorrencia")), QStringLiteral("'0'"), vazio}) +
                                QStringLiteral(" FROM emrOcorrencia O INNER JOIN emrCobertura C ON C.cdCobertura = O.cdCobertura"
                                               " WHERE O.cdEmpresa = ") +
                                e + QStringLiteral(" AND O.dtOcorrencia") + hoje +
                                QStringLiteral(" AND O.cdTipoOcorrencia = ") + QString::number(tipo);
    p.push_back(abortos);

    // The stillborn field is empty only when both counts are NULL; NULL and 2 give "2". The litter
    // weight is the mean times the live births, so 1.5 and 10 make 15, and a NULL in either factor
    // leaves the field empty.
    p.push_back({3, QStringLiteral("Partos"),
                 {t + colunas("cdMatriz") +
                  QStringLiteral(" SELECT 'P', P.cdMatriz, 2, 20, C.dtCobertura, P.dtRegistro, P.Ciclo, ") +
                  conteudo({data(QStringLiteral("P.dtInicioParto")), inteiro(QStringLiteral("P.nuVivo")),
                            QStringLiteral("IIF(P.nuMortoAoNascer IS NULL AND P.nuNatimorto IS NULL, '', "
                                           "CAST(COALESCE(P.nuMortoAoNascer, 0) + COALESCE(P.nuNatimorto, 0) AS VARCHAR(20)))"),
                            vazio, vazio, peso(QStringLiteral("P.PesoMedioNascimento * P.nuVivo")), vazio, vazio,
                            inteiro(QStringLiteral("P.nuMumificado")), QStringLiteral("TRIM(IIF(P.nuMumificado > 0, '9', ''))")}) +
                  QStringLiteral(" FROM emrParto P INNER JOIN emrCobertura C ON C.cdCobertura = P.cdCobertura WHERE P.cdEmpresa = ") + e +
                  QStringLiteral(" AND P.dtInicioParto") + hoje + QStringLiteral(" AND C.flMaeDeLeite = 'N' AND ") + desmameTotal}});

    // piglets received by the farrowing, then given away by it
    for (const auto& [posicao, nome, cod, coluna, ordem] :
         {std::tuple{4, "Recebimento de leitão", "AD", "cdPartoDestino", 30}, std::tuple{5, "Doação de leitão", "RE", "cdPartoOrigem", 31}})
        p.push_back({posicao, QString::fromUtf8(nome),
                     {t + colunas("cdMatriz") + QStringLiteral(" SELECT '") + QLatin1String(cod) +
                      QStringLiteral("', P.cdMatriz, 2, %1, MIN(C.dtCobertura), MIN(C.dtCobertura), P.Ciclo, ").arg(ordem) +
                      conteudo({vazio, QStringLiteral("CAST(SUM(ABS(MM.qtAnimais)) AS VARCHAR(20))"), vazio, vazio, vazio, vazio}) +
                      QStringLiteral(" FROM emrParto P INNER JOIN emrCobertura C ON C.cdCobertura = P.cdCobertura"
                                     " INNER JOIN emrMovMaternidade MM ON MM.") +
                      QLatin1String(coluna) + QStringLiteral(" = P.cdParto WHERE P.cdEmpresa = ") + e +
                      QStringLiteral(" AND P.dtInicioParto") + hoje + QStringLiteral(" AND ") + desmameTotal +
                      QStringLiteral(" GROUP BY P.cdMatriz, P.Ciclo HAVING SUM(ABS(MM.qtAnimais)) > 0")}});

    // Groups by the mapped code and not by the cause itself, so two causes with the same code and
    // 2 and 3 deaths make one row with 5. Causes without a code share one row with an empty code.
    // ABS makes the total independent of the sign of the movements, and HAVING drops groups that
    // add up to zero.
    p.push_back({6, QStringLiteral("Mortes de leitão"),
                 {t + colunas("cdMatriz") +
                  QStringLiteral(" SELECT 'L', P.cdMatriz, 2, 32, MIN(C.dtCobertura), MIN(C.dtCobertura), P.Ciclo, ") +
                  conteudo({vazio, QStringLiteral("CAST(SUM(ABS(MA.qtAnimais)) AS VARCHAR(20))"),
                            codigo(QStringLiteral("CA.cdBDPorcCausaLeitao")), vazio, vazio, vazio}) +
                  QStringLiteral(" FROM emrParto P INNER JOIN emrCobertura C ON C.cdCobertura = P.cdCobertura"
                                 " INNER JOIN emrMovAnimais MA ON MA.cdRelacionado = P.cdParto AND MA.flTipo = 'O' AND MA.cdFase = 2"
                                 " INNER JOIN emrCausa CA ON CA.cdCausa = MA.cdCausa WHERE P.cdEmpresa = ") +
                  e + QStringLiteral(" AND MA.dtMovimentacao") + hoje + QStringLiteral(" AND ") + desmameTotal +
                  QStringLiteral(" GROUP BY P.cdMatriz, P.Ciclo, CA.cdBDPorcCausaLeitao HAVING SUM(ABS(MA.qtAnimais)) > 0")}});

    // All weanings of a sow's cycle become one row: partial ones of 4 and a total one of 7 give 11
    // piglets with the latest weaning date. Because of desmameTotal, a mating that so far has only
    // partial weanings adds nothing.
    p.push_back({7, QStringLiteral("Desmames"),
                 {t + colunas("cdMatriz") +
                  QStringLiteral(" SELECT 'D', D.cdMatriz, 2, 42, MIN(C.dtCobertura), MAX(D.dtRegistro), D.Ciclo, ") +
                  conteudo({data(QStringLiteral("MAX(D.dtDesmame)")), inteiro(QStringLiteral("SUM(D.nuDesmamado)")),
                            peso(QStringLiteral("MAX(D.PesoMatriz)")), peso(QStringLiteral("SUM(D.PesoLeitegada)"))}) +
                  QStringLiteral(" FROM emrDesmame D INNER JOIN emrCobertura C ON C.cdCobertura = D.cdCobertura WHERE D.cdEmpresa = ") +
                  e + QStringLiteral(" AND D.dtDesmame") + hoje + QStringLiteral(" AND ") + desmameTotal +
                  QStringLiteral(" GROUP BY D.cdMatriz, D.Ciclo")}});

    // exits: deaths (occurrence type 1) and sales, of sows (with their cycles) and of boars
    const auto morte = [&](const char* animal, const char* tabela, const QString& ciclo) {
        // The same name serves as the inserted column, as the selected one and as the join key, so
        // it must exist in the occurrence table and in the animal's table. The cycle arrives as an
        // SQL expression and may use the alias A of the animal's table.
        const QString a = QLatin1String(animal);
        return t + colunas(animal) + QStringLiteral(" SELECT 'BA', O.") + a +
               QStringLiteral(", 1, 100, O.dtOcorrencia, O.dtRegistro, ") + ciclo + QStringLiteral(", ") +
               conteudo({QStringLiteral("'2'"), data(QStringLiteral("O.dtOcorrencia")), codigo(QStringLiteral("CA.cdBDPorcCausaReprod")),
                         peso(QStringLiteral("A.PesoSaida")), vazio}) +
               QStringLiteral(" FROM emrOcorrencia O INNER JOIN ") + QLatin1String(tabela) + QStringLiteral(" A ON A.") + a +
               QStringLiteral(" = O.") + a + QStringLiteral(" INNER JOIN emrCausa CA ON CA.cdCausa = O.cdCausa WHERE O.cdEmpresa = ") +
               e + QStringLiteral(" AND O.dtOcorrencia") + hoje + QStringLiteral(" AND O.cdTipoOcorrencia = 1");
    };
    const auto venda = [&](const char* animal, const char* tabela, const QString& ciclo) {
        // Must keep the same field order as the deaths: reason, date, cause, weight and price. The
        // first field tells them apart, '0' for a sale and '2' for a death, and a death leaves the
        // price empty.
        const QString a = QLatin1String(animal);
        return t + colunas(animal) + QStringLiteral(" SELECT 'BA', V.") + a + QStringLiteral(", 1, 100, V.dtVenda, V.dtRegistro, ") +
               ciclo + QStringLiteral(", ") +
               conteudo({QStringLiteral("'0'"), data(QStringLiteral("V.dtVenda")), codigo(QStringLiteral("CA.cdBDPorcCausaReprod")),
                         peso(QStringLiteral("V.PesoSaida")), peso(QStringLiteral("V.Valor"))}) +
               QStringLiteral(" FROM emrVenda V INNER JOIN ") + QLatin1String(tabela) + QStringLiteral(" A ON A.") + a +
               QStringLiteral(" = V.") + a + QStringLiteral(" INNER JOIN emrCausa CA ON CA.cdCausa = V.cdCausa WHERE V.cdEmpresa = ") +
               e + QStringLiteral(" AND V.dtVenda") + hoje;
    };
    // A.nuCiclos is read from emrMatriz through the alias A of the lambda; after an abortion
    // ComandosAjusteCiclos replaces this value.
    p.push_back({9, QString::fromUtf8("Mortes de Fêmea"), {morte("cdMatriz", "emrMatriz", QStringLiteral("A.nuCiclos"))}});
    p.push_back({10, QString::fromUtf8("Vendas de Fêmea"), {venda("cdMatriz", "emrMatriz", QStringLiteral("A.nuCiclos"))}});

    // Has the same eleven content fields as the sow's entry, but starts with '2' and puts the
    // breed in the third field instead of the second. A boar has no cycle, hence the NULL.
    p.push_back({11, QStringLiteral("Reprodutor"),
                 {t + colunas("cdReprodutor") +
                  QStringLiteral(" SELECT 'A;A1', R.cdReprodutor, 0, 0, R.dtEntrada, R.dtRegistro, NULL, ") +
                  conteudo({QStringLiteral("'2'"), vazio, codigo(QStringLiteral("RA.cdBDPorcRaca")), data(QStringLiteral("R.dtEntrada")),
                            vazio, vazio, peso(QStringLiteral("R.PesoEntrada")), vazio, vazio, peso(QStringLiteral("R.vlCompra")), vazio}) +
                  QStringLiteral(" FROM emrReprodutor R INNER JOIN emrRaca RA ON RA.cdRaca = R.cdRaca WHERE R.cdEmpresa = ") + e +
                  QStringLiteral(" AND R.dtEntrada") + hoje}});
    // A boar's exit has no cycle, so the lambda gets the literal NULL where the sow's gets a
    // column.
    p.push_back({11, QStringLiteral("Mortes de Reprodutor"), {morte("cdReprodutor", "emrReprodutor", QStringLiteral("NULL"))}});
    p.push_back({12, QStringLiteral("Vendas de Reprodutor"), {venda("cdReprodutor", "emrReprodutor", QStringLiteral("NULL"))}});
    return p;
}

QStringList TExportacaoBDPORC::ComandosAjusteCiclos() const {
    // The data column holds mating dates, so the rows of the aborted mating itself are not later
    // than the abortion and stay put. With an abortion in cycle 3, a later mating also recorded in
    // cycle 3 moves to 4 together with its farrowing and weaning. The second command must run
    // after the first, since its MAX has to see the raised cycles. Boar rows have no cdMatriz to
    // match and are not touched.
    const QString t = Tabela();
    // A row after the sow's first abortion, in that abortion's cycle or a later one, moves up
    // one cycle (once, however many abortions precede it); her exits then take her highest cycle.
    return {QStringLiteral("UPDATE ") + t + QStringLiteral(" UPT SET ciclo = UPT.ciclo + 1 WHERE UPT.codigo <> 'BA'"
                                                           " AND EXISTS (SELECT 1 FROM ") +
                t + QStringLiteral(" I WHERE I.cdMatriz = UPT.cdMatriz AND I.codigo = 'AB' AND I.data < UPT.data)"
                                   " AND UPT.ciclo >= (SELECT FIRST 1 I.ciclo FROM ") +
                t + QStringLiteral(" I WHERE I.cdMatriz = UPT.cdMatriz AND I.codigo = 'AB' AND I.data < UPT.data ORDER BY I.data)"),
            QStringLiteral("UPDATE ") + t + QStringLiteral(" UPT SET ciclo = (SELECT MAX(I.ciclo) FROM ") + t +
                QStringLiteral(" I WHERE I.cdMatriz = UPT.cdMatriz) WHERE UPT.codigo = 'BA' AND EXISTS (SELECT 1 FROM ") + t +
                QStringLiteral(" I WHERE I.cdMatriz = UPT.cdMatriz AND I.codigo = 'AB')")};
}

void TExportacaoBDPORC::AjustaCiclosAborto() {
    // Not repeatable on the same rows: a second run would add one to the later cycles again. It
    // belongs once after each fill.
    TEscopoTransacao tr(m_conexao);
    for (const QString& sql : ComandosAjusteCiclos()) m_conexao.ExecutaComando(sql);
    tr.Commit();
}

// The table is recreated first, so the inserts do not pile up on those of an earlier run. The
// steps share one transaction, committed only after the last command has run, and the cycle
// adjustment then follows in a transaction of its own because it needs the complete set of rows.
void TExportacaoBDPORC::PreencheTabelaBDPORC(const std::function<void(const TPassoBDPORC&)>& antesDoPasso) {
    CriaTabelaBDPORC();
    const std::vector<TPassoBDPORC> passos = Passos();
    TEscopoTransacao tr(m_conexao);
    for (const TPassoBDPORC& passo : passos) {
        // The callback is optional, and calling an empty std::function would throw.
        if (antesDoPasso) antesDoPasso(passo);
        for (const QString& sql : passo.comandos) m_conexao.ExecutaComando(sql);
    }
    tr.Commit();
    AjustaCiclosAborto();
}

QString TExportacaoBDPORC::RetornaCodigoGranja() {
    // A missing row and a blank serial number end in the same exception.
    const QString serie = exigeTexto(m_conexao, QStringLiteral("SELECT FIRST 1 nuSerie FROM emrConfig")).trimmed();
    if (serie.isEmpty()) throw EvdErro(kMsgSemSerieBDPORC);
    // Company 3 with the serial number 0012345678 gives "03345678". A company number above 99 is
    // not cut and makes the code longer, and a serial number with fewer than six characters is
    // used whole.
    m_codGranja = QStringLiteral("%1").arg(m_empresa, 2, 10, QLatin1Char('0')) + serie.right(6);
    return m_codGranja;
}

QString TExportacaoBDPORC::RetornaNomeArquivo(const QString& pasta, const QDateTime& agora) {
    // Trailing separators of both kinds are dropped so that exactly one follows; a folder "/"
    // shrinks to nothing and gets its slash back in the next step.
    QString p = pasta;
    while (p.endsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('\\'))) p.chop(1);
    // Building the name also refreshes m_codGranja, and it fails with the same exception when
    // there is no serial number. The time stamp has 17 digits, down to the milliseconds, which
    // keeps the names of successive exports apart.
    return p + QLatin1Char('/') + QStringLiteral("COL-") + RetornaCodigoGranja() + QLatin1Char('-') +
           agora.toString(QStringLiteral("ddMMyyyyHHmmsszzz")) + QStringLiteral(".VSI");
}

// Returns the finished lines without line ends. Sow rows and boar rows come from two selects of
// the same shape, each joined to its own animal table for the identifications and the birth date.
QStringList TExportacaoBDPORC::AbreArquivoBDPORC(const QString& codGranja) {
    const QString t = Tabela();
    const auto parte = [&](const char* tabela, const char* chave) {
        const QString k = QLatin1String(chave);
        // The columns from cdMatriz on do not reach the file; they are selected so that the outer
        // query can sort by them.
        return QStringLiteral("SELECT T.codigo, CAST(") + TextoSQL(codGranja) + QStringLiteral(" AS VARCHAR(40)) AS codGranja, ") + semArroba(QStringLiteral("A.Id1")) +
               QStringLiteral(" AS id1, ") + semArroba(QStringLiteral("A.Id2")) + QStringLiteral(" AS id2, ") +
               data(QStringLiteral("A.dtNascimento")) +
               QStringLiteral(" AS dtNascimento, T.ciclo, T.conteudo, T.cdMatriz, T.cdReprodutor, T.ordem, T.data, T.ordemNoCiclo, "
                              "T.dtRegistro FROM ") +
               t + QStringLiteral(" T INNER JOIN ") + QLatin1String(tabela) + QStringLiteral(" A ON A.") + k + QStringLiteral(" = T.") + k;
    };
    TvdQuery q(&m_conexao);
    // The identifications lose their "@" suffix in the inner selects and are cut to 18 and 10
    // characters only here. UNION without ALL also merges rows that are equal in all the selected
    // columns. In the sorting, ordem places entries (0) first, then exits (1), then the events of
    // the cycles (2).
    q.SQL() << QStringLiteral("SELECT X.codigo, X.codGranja, LEFT(X.id1, 18) AS id1, LEFT(X.id2, 10) AS id2, X.dtNascimento, X.ciclo,"
                              " LEFT(X.conteudo, CHAR_LENGTH(X.conteudo) - 1) AS conteudo FROM (")
            << parte("emrMatriz", "cdMatriz") << QStringLiteral("UNION") << parte("emrReprodutor", "cdReprodutor")
            << QStringLiteral(") X ORDER BY X.cdMatriz, X.cdReprodutor, X.ordem, X.ciclo, X.data, X.ordemNoCiclo, X.dtRegistro");
    q.Open();
    QStringList linhas;
    for (; !q.Eof(); q.Next()) {
        QStringList campos;
        // Follows the column order of the outer select, where index 5 is ciclo. A NULL, such as a
        // boar's cycle, becomes an empty field but keeps its separator, so later fields do not
        // shift. The code and the content may hold semicolons themselves, so a line has more than
        // seven fields.
        for (int i = 0; i < 7; ++i) {
            const TvdField f = q.Fields(i);
            campos << (f.IsNull() ? QString() : i == 5 ? QString::number(f.AsInteger()) : f.AsString());
        }
        linhas << campos.join(QLatin1Char(';'));
    }
    return linhas;
}

void TExportacaoBDPORC::GravaArquivoVSI(const QString& caminho) {
    // Reuses the code from the last RetornaNomeArquivo or RetornaCodigoGranja call, so the lines
    // carry the same code as the file's name; it is looked up only when neither has run.
    const QString cod = m_codGranja.isEmpty() ? RetornaCodigoGranja() : m_codGranja;
    QByteArray bytes;
    for (const QString& linha : AbreArquivoBDPORC(cod)) bytes += CodificaWin1252(linha) + "\r\n";
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // short write leaves an existing file as it was.
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw EvdErro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(caminho));
}

bool TExportacaoBDPORC::existe(const QString& sql) {
    TvdQuery q(&m_conexao);
    q.SQL() << sql;
    q.Open();
    return !q.IsEmpty();
}

// Looks only at breeds that sows or boars of this company use; an unused breed without a code does
// not count. The second query runs only when the first finds nothing.
bool TExportacaoBDPORC::ExisteRacaSemMapeamento() {
    const QString e = QString::number(m_empresa);
    return existe(QStringLiteral("SELECT FIRST 1 R.cdRaca FROM emrRaca R INNER JOIN emrMatriz M ON M.cdRaca = R.cdRaca WHERE M.cdEmpresa = ") +
                  e + QStringLiteral(" AND R.cdBDPorcRaca IS NULL")) ||
           existe(QStringLiteral("SELECT FIRST 1 R.cdRaca FROM emrRaca R INNER JOIN emrReprodutor A ON A.cdRaca = R.cdRaca "
                                 "WHERE A.cdEmpresa = ") +
                  e + QStringLiteral(" AND R.cdBDPorcRaca IS NULL"));
}

// A cause has two separate codes. The one for breeding animals is required if the cause occurs in
// an occurrence, the one for piglets if it occurs in a movement with the phase and type that the
// piglet deaths step selects.
bool TExportacaoBDPORC::ExisteCausaSemMapeamento() {
    const QString e = QString::number(m_empresa);
    return existe(QStringLiteral("SELECT FIRST 1 CA.cdCausa FROM emrCausa CA INNER JOIN emrOcorrencia O ON O.cdCausa = CA.cdCausa "
                                 "WHERE O.cdEmpresa = ") +
                  e + QStringLiteral(" AND CA.cdBDPorcCausaReprod IS NULL")) ||
           existe(QStringLiteral("SELECT FIRST 1 CA.cdCausa FROM emrCausa CA INNER JOIN emrMovAnimais MA ON MA.cdCausa = CA.cdCausa "
                                 "WHERE MA.cdEmpresa = ") +
                  e + QStringLiteral(" AND MA.cdFase = 2 AND MA.flTipo = 'O' AND CA.cdBDPorcCausaLeitao IS NULL"));
}

// ---- the mappings ------------------------------------------------------------------------------

namespace {

// Describes one kind of mapping by table and column names, so the functions below share their SQL
// between the kinds. The names go into the commands unquoted and therefore have to be fixed
// identifiers, not input.
struct TDefinicaoMapeamento {
    const char* item;
    const char* tabelaCadastro;
    const char* chave;
    const char* nome;
    const char* colunaCodigo;
    const char* condicao;  // rows of the grid
    const char* tabelaCodigos;
    const char* codigoLista;
    const char* nomeLista;
};

// The kind is the index: 0 breeds, 1 causes of piglet losses, 2 causes for breeding animals. Kinds
// 1 and 2 write different columns of emrCausa, so a cause can appear in both lists with a code in
// each. The conditions use the alias X, which the reading query must give to the table.
const TDefinicaoMapeamento& definicao(int tipo) {
    static const TDefinicaoMapeamento d[] = {
        {"Razas", "emrRaca", "cdRaca", "nmRaca", "cdBDPorcRaca", "", "ecusBDPorcRaca", "cdBDPorcRaca", "nmBDPorcRaca"},
        {"Tipos de baja de lactación", "emrCausa", "cdCausa", "nmCausa", "cdBDPorcCausaLeitao",
         "X.flLeitaoLactante = 'S' OR EXISTS (SELECT 1 FROM emrMovAnimais MA WHERE MA.cdFase = 2 AND MA.cdCausa = X.cdCausa)",
         "ecusBDPorcCausaLeitao", "cdBDPorcCausaLeitao", "nmBDPorcCausaLeitao"},
        {"Tipos de baja de reproductores", "emrCausa", "cdCausa", "nmCausa", "cdBDPorcCausaReprod",
         "X.flMatriz = 'S' OR X.flReprodutor = 'S' OR X.flMarra = 'S' OR "
         "EXISTS (SELECT 1 FROM emrOcorrencia O WHERE O.cdCausa = X.cdCausa)",
         "ecusBDPorcCausaReprodutor", "cdBDPorcCausaReprod", "nmBDPorcCausaReprod"},
    };
    // The upper limit is the last index of the table above and has to grow with it.
    if (tipo < 0 || tipo > 2) throw EvdErro(QStringLiteral("Tipo de mapeamento desconhecido: %1.").arg(tipo));
    return d[tipo];
}

}  // namespace

// The names hold accented letters in UTF-8, which a Latin-1 conversion would garble.
QString ItemMapeamentoBDPORC(int tipo) { return QString::fromUtf8(definicao(tipo).item); }

QString TituloMapeamentoBDPORC(int tipo) { return QStringLiteral("Mapeo de ") + ItemMapeamentoBDPORC(tipo); }

std::vector<TLinhaMapeamentoBDPORC> LinhasMapeamentoBDPORC(TvdConnection& conexao, int tipo) {
    const TDefinicaoMapeamento& d = definicao(tipo);
    TvdQuery q(&conexao);
    q.SQL() << QStringLiteral("SELECT DISTINCT X.%1 AS codigoMirel, X.%2 AS descricao, X.%3 AS cdBdPorc FROM %4 X")
                   .arg(QLatin1String(d.chave), QLatin1String(d.nome), QLatin1String(d.colunaCodigo), QLatin1String(d.tabelaCadastro));
    // An empty condition, as for the breeds, lists the whole table.
    if (*d.condicao) q.SQL() << QStringLiteral("WHERE ") + QLatin1String(d.condicao);
    q.SQL() << QStringLiteral("ORDER BY 1");
    q.Open();
    std::vector<TLinhaMapeamentoBDPORC> r;
    for (; !q.Eof(); q.Next())
        r.push_back({q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).IsNull() ? QString() : q.Fields(2).AsString().trimmed()});
    return r;
}

std::vector<TCodigoBDPORC> CodigosBDPORC(TvdConnection& conexao, int tipo) {
    const TDefinicaoMapeamento& d = definicao(tipo);
    TvdQuery q(&conexao);
    // Both places of %1 receive the code column, so the list is sorted by the code it shows.
    q.SQL() << QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                   .arg(QLatin1String(d.codigoLista), QLatin1String(d.nomeLista), QLatin1String(d.tabelaCodigos));
    q.Open();
    std::vector<TCodigoBDPORC> r;
    for (; !q.Eof(); q.Next()) r.push_back({q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed()});
    return r;
}

// Accepts a bare code or an entry in the form "code - name": "a1 - Large White" is cut to "a1" and
// returns "A1" if the list spells it so. Blank input and codes outside the list give an empty
// text, so a caller cannot tell the two apart.
QString CodigoMapeamentoBDPORC(const std::vector<TCodigoBDPORC>& lista, const QString& texto) {
    QString codigo = texto;
    const int separador = codigo.indexOf(QStringLiteral(" - "));
    if (separador >= 0) codigo = codigo.left(separador);
    codigo = codigo.trimmed();
    if (codigo.isEmpty()) return {};
    for (const TCodigoBDPORC& c : lista)
        if (c.codigo.compare(codigo, Qt::CaseInsensitive) == 0) return c.codigo;
    return {};
}

void GravaMapeamentoBDPORC(TvdConnection& conexao, int tipo, const QString& codigoMirel, const QString& cdBdPorc) {
    const TDefinicaoMapeamento& d = definicao(tipo);
    bool ok = false;
    // The key must be a whole number: an empty text or "12a" is refused before the transaction
    // starts, and the command receives the parsed number instead of the typed text.
    const int chave = codigoMirel.trimmed().toInt(&ok);
    if (!ok) throw EvdErro(QStringLiteral("Código inválido: \"%1\".").arg(codigoMirel));
    TEscopoTransacao tr(conexao);
    // The value is joined between two separately formatted pieces, so a "%1" inside it is not
    // taken for a placeholder.
    conexao.ExecutaComando(QStringLiteral("UPDATE %1 SET %2 = ").arg(QLatin1String(d.tabelaCadastro), QLatin1String(d.colunaCodigo)) +
                           TextoOuNuloSQL(cdBdPorc) + QStringLiteral(" WHERE %1 = %2").arg(QLatin1String(d.chave)).arg(chave));
    tr.Commit();
}
