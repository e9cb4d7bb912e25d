// The sow-herd export to the Qalvi system on a real farm database: a March of farm 1 holding
// each kind of event, every file compared byte for byte with the one written here by hand.
#include "customers/norvia/ExportacaoQalvi.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/util/Excecoes.h"
#include "support/RebanhoTeste.h"
#include "support/ValoresBanco.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Twenty blanks that the expected rows below take through their %1 marker. Keeping them in one
// constant makes a missing or trimmed blank show up in the byte comparison.
const QString kRef = QString(20, QLatin1Char(' '));
// A fixed moment makes the file names predictable: 5 March 2024 at 14:30:07 becomes the stamp
// 05032024143007, day first, which nome() spells out. It has no tie to the periods exported, which
// lie in 2025.
const QDateTime kMomento(QDate(2024, 3, 5), QTime(14, 30, 7));

// Fixture with one database for the whole suite and a fresh folder for each test. Rows that a test
// adds or changes stay for the tests after it, so new data belongs in months the others don't
// export, or has to be deleted at the end.
class ExportacaoQalvi : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        amb = new TAmbienteTeste;
        r = new TRebanhoTeste(*amb, TRebanhoInicial::SoCadastros);
        TRebanhoTeste& f = *r;
        // The three causes get fixed codes and names because the cull and death rows must show
        // both, as in "9802,PROBLEMA LOCOMOTOR".
        for (const char* sql : {
                 "UPDATE emrConfig SET nuSerie = '12345'",
                 "UPDATE emrEmpresa SET flLocalizacao = 'M', flId1 = 'T', flId2 = 'B' WHERE cdEmpresa = 1",
                 "INSERT INTO emrCausa (cdCausa, nmCausa, flSituacao) VALUES (9801, 'ESMAGAMENTO', 'A')",
                 "INSERT INTO emrCausa (cdCausa, nmCausa, flSituacao) VALUES (9802, 'PROBLEMA LOCOMOTOR', 'A')",
                 "INSERT INTO emrCausa (cdCausa, nmCausa, flSituacao) VALUES (9803, 'TORCAO', 'A')",
             })
            f.Executa(QString::fromUtf8(sql));
        // Room 31 is created before the sow, farrowing, weaning and covering rows that name it.
        f.InsereSala(31, 2);
        const auto sql = [&](const QString& texto) { f.Executa(texto); };

        // entries of March: two sows and a boar
        f.R1 = f.InsereReprodutor(QStringLiteral("R01"), QDate(2025, 3, 2));
        const int m501 = f.InsereMatriz(QStringLiteral("501"), QDate(2025, 3, 1));
        // The weight 120.6 is expected as 121, so this row also covers rounding to a whole number.
        // The birth date is not set here: the expected 08/13/2024 is 200 days before the entry on
        // 1 March.
        sql(QStringLiteral("UPDATE emrMatriz SET cicloEntrada = 0, id2 = 'E501', obs = 'MARRA', cdSala = 31, nuBaia = '4', "
                           "pesoEntrada = 120.6 WHERE cdMatriz = %1").arg(m501));
        const int m503 = f.InsereMatriz(QStringLiteral("503"), QDate(2025, 3, 10));
        // Entry cycle 1 puts 503 after the boar R01 in the expected file, although both 501 and
        // R01 have cycle 0. The cleared birth date covers the 11/30/1899 that stands for an empty
        // date.
        sql(QStringLiteral("UPDATE emrMatriz SET cicloEntrada = 1, dtNascimento = NULL WHERE cdMatriz = %1").arg(m503));

        // These five entered in 2024, so they supply events for March without showing up among the
        // month's entries in IDENTIFICACAO_PLANTEL.
        const int m601 = f.InsereMatriz(QStringLiteral("601"), QDate(2024, 5, 1));
        const int m602 = f.InsereMatriz(QStringLiteral("602"), QDate(2024, 5, 2));
        const int m603 = f.InsereMatriz(QStringLiteral("603"), QDate(2024, 5, 3));
        const int m604 = f.InsereMatriz(QStringLiteral("604"), QDate(2024, 5, 4));
        const int m605 = f.InsereMatriz(QStringLiteral("605"), QDate(2024, 5, 5));
        // Gives the cull row a cycle other than zero: 604 is expected with 3, while 605, left as
        // inserted, is expected with 0.
        sql(QStringLiteral("UPDATE emrMatriz SET nuCiclos = 3 WHERE cdMatriz = %1").arg(m604));

        // farrowings: 601 type 1 in room 31 pen 7, 602 type 3, 602 again as a nurse sow
        const int cobA = f.InsereCobertura(m601, 1, QDate(2024, 11, 8));
        f.InsereMonta(cobA, 1, QDate(2024, 11, 8));
        const int cobB = f.InsereCobertura(m602, 1, QDate(2024, 11, 10));
        f.InsereMonta(cobB, 1, QDate(2024, 11, 10));
        partoA = f.InserePartos(m601, cobA, 1, QDate(2025, 3, 3), 12);
        // The counts are chosen to be told apart and added up: 12 live + 2 + 1 + 1 gives the 16
        // expected near the end of the PARTO row. The split of 5 females and 7 males adds up to
        // the 12 live, and is expected as zeros in the plain edition and as 5,7 in the multiplier
        // one.
        sql(QStringLiteral("UPDATE emrParto SET horaInicioParto = '2025-03-03 06:15:00', horaFimParto = '2025-03-03 09:40:00', "
                           "cdTipoParto = 1, nuNatimorto = 2, nuMumificado = 1, nuMortoAoNascer = 1, pesoLeitegada = 18.5, "
                           "obs = 'PARTO NORMAL', cdSala = 31, nuBaia = '7', cdFuncionario = 901, nuFemea = 5, nuMacho = 7 "
                           "WHERE cdParto = %1").arg(partoA));
        const int partoB = f.InserePartos(m602, cobB, 1, QDate(2025, 3, 5), 10);
        sql(QStringLiteral("UPDATE emrParto SET cdTipoParto = 3 WHERE cdParto = %1").arg(partoB));
        // The last argument marks a nurse covering. Its farrowing is dated inside March on
        // purpose, so that its absence from the file comes from the nurse mark and not from the
        // period.
        const int cobAma = f.InsereCobertura(m602, 2, QDate(2025, 3, 26), true);
        f.InserePartos(m602, cobAma, 2, QDate(2025, 3, 26), 0);

        const int morte = f.InsereMorteLeitao(partoA, QDate(2025, 3, 6), 1);
        // The cause and the note come out in separate fields, the note "ESMAGADO" before the code
        // 9801 and its name, so the two texts must differ to reveal a swap.
        sql(QStringLiteral("UPDATE emrMovAnimais SET cdCausa = 9801, observacao = 'ESMAGADO' WHERE cdMovAnimais = %1").arg(morte));
        const int doacao = f.InsereMovMaternidade(partoA, partoB, QDate(2025, 3, 8), 2);
        // The mean birth date sets the age of the piglets moved: 4 March to 8 March gives the 4
        // after the date in the DOACAO_LEITAO row. The row closes with the weight 3.2 and the 2
        // piglets.
        sql(QStringLiteral("UPDATE emrMovMaternidade SET dtMediaNascimento = '2025-03-04', peso = 3.2 WHERE cdMovMaternidade = %1")
                .arg(doacao));

        // weanings: a partial one, a total one with its piglets' birth date, one without piglets
        const int parcial = f.InsereDesmame(m601, cobA, 1, QDate(2025, 3, 20), 3, true);
        sql(QStringLiteral("UPDATE emrDesmame SET pesoLeitegada = 19.5, obs = 'PARCIAL', cdSala = 31, nuBaia = '7' "
                           "WHERE cdDesmame = %1").arg(parcial));
        const int total = f.InsereDesmame(m601, cobA, 1, QDate(2025, 3, 25), 8);
        // The movement needs the weaning's number and the weaning then needs the movement's, hence
        // insert, insert, update. From the birth date of 3 March to the weaning on 25 March are 22
        // days, the last field of that row; the partial weaning gets no such movement and its last
        // field stays empty.
        const int mov = f.InsereMovDesmame(total, QDate(2025, 3, 25), 8);
        sql(QStringLiteral("UPDATE emrMovAnimais SET dtNascimento = '2025-03-03' WHERE cdMovAnimais = %1").arg(mov));
        sql(QStringLiteral("UPDATE emrDesmame SET cdMovAnimais = %1 WHERE cdDesmame = %2").arg(mov).arg(total));
        f.InsereDesmame(m602, cobB, 1, QDate(2025, 3, 26), 0);

        // services of 603 (insemination, then natural) and its abortion
        const int cobC = f.InsereCobertura(m603, 1, QDate(2025, 3, 10));
        // Room and pen are set on the covering, yet both services of it are expected to carry 31
        // and 12.
        sql(QStringLiteral("UPDATE emrCobertura SET cdSala = 31, nuBaia = '12' WHERE cdCobertura = %1").arg(cobC));
        // The last argument tells insemination from natural mating: true is expected as type 2 in
        // the file, false in the next call as type 1.
        f.InsereMonta(cobC, 1, QDate(2025, 3, 10), true);
        f.InsereMonta(cobC, 2, QDate(2025, 3, 11), false);
        const int aborto = f.InsereOcorrencia(m603, 4, QDate(2025, 3, 28));
        // The link to the covering gives the abortion its cycle, the 1 after the sow's code. The
        // February abortion has no link, and that field is expected empty.
        sql(QStringLiteral("UPDATE emrOcorrencia SET cdCobertura = %1, obs = 'ABORTO TARDIO' WHERE cdOcorrencia = %2").arg(cobC).arg(aborto));
        // not of the period or not of the farm
        f.InsereOcorrencia(m603, 4, QDate(2025, 4, 1));
        // The event is inserted like the others and then moved to farm 2. Its date lies inside
        // March, so the farm filter alone has to keep it out; the one of 1 April above tests the
        // day after the period's end.
        const int outraGranja = f.InsereOcorrencia(m603, 4, QDate(2025, 3, 12));
        sql(QStringLiteral("UPDATE emrOcorrencia SET cdEmpresa = 2 WHERE cdOcorrencia = %1").arg(outraGranja));

        // a sow and a boar culled, a sow dead
        const int descarte = f.InsereOcorrencia(m604, 2, QDate(2025, 3, 15));
        sql(QStringLiteral("UPDATE emrOcorrencia SET cdCausa = 9802, obs = 'PERNAS' WHERE cdOcorrencia = %1").arg(descarte));
        // R01 entered on 2 March and leaves on 16 March, so he must appear in the entries and in
        // the culls of the same export.
        f.InsereOcorrencia(0, 2, QDate(2025, 3, 16), {}, f.R1);
        const int morteMatriz = f.InsereOcorrencia(m605, 1, QDate(2025, 3, 18));
        sql(QStringLiteral("UPDATE emrOcorrencia SET cdCausa = 9803 WHERE cdOcorrencia = %1").arg(morteMatriz));

        // February: one abortion only
        f.InsereOcorrencia(m603, 4, QDate(2025, 2, 10));
    }
    // Released in the reverse order of creation, since the herd was built on the environment.
    static void TearDownTestSuite() {
        delete r;
        r = nullptr;
        delete amb;
        amb = nullptr;
    }
    // The application object is global and some tests switch the system to 12, so the farm and
    // system are set again before each test; without this the result would depend on the order of
    // the tests.
    void SetUp() override {
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        vdAplicacao.SetSistema(QStringLiteral("10"));
        ASSERT_TRUE(pasta.isValid());
    }

    // Common parameters for a period. The multiplier flag is left at its default, and tests that
    // need another farm, serial or folder change the copy they get.
    TParametrosQalvi parametros(const QDate& inicio, const QDate& fim) const {
        TParametrosQalvi p;
        p.cdEmpresa = QStringLiteral("1");
        p.inicio = inicio;
        p.fim = fim;
        p.serie = QStringLiteral("12345");
        p.pasta = pasta.path();
        p.momento = kMomento;
        return p;
    }
    TParametrosQalvi marco() const { return parametros(QDate(2025, 3, 1), QDate(2025, 3, 31)); }

    // Read without text translation, so that CR LF reaches the comparison as written. A file that
    // cannot be opened gives a marker text instead of empty bytes, so a failure says which of the
    // two happened.
    static QByteArray le(const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
    }
    // The file as the other system reads it: BOM, header, lines, each ending in CR LF.
    static QByteArray esperado(const QString& parte, const QStringList& linhas) {
        QByteArray b("\xEF\xBB\xBF");
        // The header comes from ArquivosQalvi(), looked up by the part's name, so the tests write
        // out the data rows alone. A name that is not in the list would leave the expected bytes
        // without a header.
        for (const TArquivoQalvi& a : ArquivosQalvi())
            if (a.parte == parte) b += a.cabecalho.toUtf8() + "\r\n";
        for (const QString& l : linhas) b += l.toUtf8() + "\r\n";
        return b;
    }
    // Full path of an expected file: code, part, dash and stamp. The default code is the serial
    // 12345 followed by farm 1 padded to 001.
    QString nome(const QString& parte, const QString& codigo = QStringLiteral("12345001")) const {
        return pasta.path() + QLatin1Char('/') + codigo + parte + QStringLiteral("-05032024143007.CSV");
    }
    QStringList arquivosDaPasta() const { return QDir(pasta.path()).entryList(QDir::Files, QDir::Name); }

    // Static because SetUpTestSuite runs once, before any test object exists.
    static TAmbienteTeste* amb;
    static TRebanhoTeste* r;
    static int partoA;
    // Belongs to the test object, so each test starts with an empty folder, which is deleted with
    // its files when the test ends.
    QTemporaryDir pasta;
};

TAmbienteTeste* ExportacaoQalvi::amb = nullptr;
TRebanhoTeste* ExportacaoQalvi::r = nullptr;
int ExportacaoQalvi::partoA = 0;

TEST_F(ExportacaoQalvi, MarcoDaGranjaEmNoveArquivosByteAByte) {
    const TResultadoQalvi res = ExportaQalvi(r->Conexao(), marco());
    // The boar's number is given by the insert, so the two INSEMINACAO rows take it through %2
    // instead of a literal.
    const QString r1 = QString::number(r->R1);
    // The cases stand in the order in which the export returns its files, because the loop below
    // compares them by index.
    const std::vector<std::pair<QString, QStringList>> casos = {
        {QStringLiteral("ABORTO"), {QStringLiteral("12345001,603,1,1,03/28/2025,%1,ABORTO TARDIO,0,,,").arg(kRef)}},
        // the weaning without piglets is left out
        {QStringLiteral("DESMAME"),
         {QStringLiteral("12345001,601,1,1,3,03/20/2025,%1,PARCIAL,31,,7,0,19.5,").arg(kRef),
          QStringLiteral("12345001,601,1,2,8,03/25/2025,%1,,,,,0,,22").arg(kRef)}},
        {QStringLiteral("DOACAO_LEITAO"), {QStringLiteral("12345001,601,1,602,1,03/08/2025,4,%1,,,,3.2,2").arg(kRef)}},
        {QStringLiteral("ELIMINACAO_PLANTEL"),
         {QStringLiteral("12345001,604,3,9802,PROBLEMA LOCOMOTOR,,0,03/15/2025,%1,PERNAS,,,,").arg(kRef),
          QStringLiteral("12345001,R01,0,,,,0,03/16/2025,%1,,,,,").arg(kRef)}},
        // by cycle, then sows before boars; a sow without birth date is born on 11/30/1899
        {QStringLiteral("IDENTIFICACAO_PLANTEL"),
         {QStringLiteral("12345001,501,0,03/01/2025,F,08/13/2024,MARRA,31,,4,901,121,5,501,,E501,0,0,,,"),
          QStringLiteral("12345001,R01,0,03/02/2025,M,11/30/1899,,,,,901,0,5,R01,,,0,0,,,"),
          QStringLiteral("12345001,503,1,03/10/2025,F,11/30/1899,,,,,901,0,5,503,,,0,0,,,")}},
        {QStringLiteral("INSEMINACAO"),
         {QStringLiteral("12345001,603,1,2,,R01,03/10/2025,%1,,180.5,901,31,,12,%2,0").arg(kRef, r1),
          QStringLiteral("12345001,603,1,1,,R01,03/11/2025,%1,,180.5,901,31,,12,%2,0").arg(kRef, r1)}},
        {QStringLiteral("MORTALIDADE_LEITAO"), {QStringLiteral("12345001,601,1,03/06/2025,%1,ESMAGADO,9801,ESMAGAMENTO,0,0,,,,1,1").arg(kRef)}},
        {QStringLiteral("MORTALIDADE_PLANTEL"), {QStringLiteral("12345001,605,0,9803,TORCAO,0,03/18/2025,%1,,0,,,,0").arg(kRef)}},
        // the nurse sow's farrowing is left out; type 3 goes as 2
        {QStringLiteral("PARTO"),
         {QStringLiteral("12345001,601,1,18.5,0,03/03/2025 06:15,03/03/2025 09:40,1,12,2,1,03/03/2025,%1,PARTO NORMAL,31,,7,0,0,0,"
                         "11/30/1899,11/30/1899,901,16,0,0,0,0,1")
              .arg(kRef),
          QStringLiteral("12345001,602,1,0,0,,,2,10,0,0,03/05/2025,%1,,,,,0,0,0,11/30/1899,11/30/1899,,10,0,0,0,0,0").arg(kRef)}},
    };
    // Fields per file, in the same order as the cases. They are counted by hand and not from the
    // header, so a header and rows that were wrong in the same way would still fail.
    const std::vector<int> campos = {11, 14, 13, 14, 21, 16, 15, 14, 29};
    // An assertion that ends the test, because the loop indexes this list up to the ninth entry.
    ASSERT_EQ(res.arquivos.size(), 9u);
    for (size_t i = 0; i < casos.size(); ++i) {
        const auto& [parte, linhas] = casos[i];
        EXPECT_EQ(res.arquivos[i], nome(parte)) << parte.toStdString();
        const QByteArray conteudo = le(nome(parte));
        EXPECT_EQ(conteudo, esperado(parte, linhas)) << parte.toStdString();
        // every line, the header too, has as many fields as the header names
        const QList<QByteArray> todas = conteudo.mid(3).split('\n');
        // The first three bytes, the BOM, are already cut off. The last piece of the split is the
        // empty text after the final line break and is dropped; otherwise it would count as a line
        // of one field. The CR left on each line does not affect the count of commas.
        for (const QByteArray& l : todas.mid(0, todas.size() - 1))
            EXPECT_EQ(l.count(',') + 1, campos[i]) << parte.toStdString() << ": " << l.toStdString();
    }
}

TEST_F(ExportacaoQalvi, EdicaoMultiplicadoraLevaTetasPaisNomeENascidosPorSexo) {
    vdAplicacao.SetSistema(QStringLiteral("12"));
    // Teats, parents and name are filled for 501 alone, so the other two rows show what the same
    // columns hold when empty: 0,0 and three blanks. The change stays in the shared database.
    r->Executa(QStringLiteral("UPDATE emrMatriz SET nuTetasE = 7, nuTetasD = 6, idPai = 'R01', idMae = '400', nome = 'ESTRELA' "
                              "WHERE id1 = '501'"));
    TParametrosQalvi p = marco();
    p.multiplicador = true;
    ExportaQalvi(r->Conexao(), p);
    EXPECT_EQ(le(nome(QStringLiteral("IDENTIFICACAO_PLANTEL"))),
              esperado(QStringLiteral("IDENTIFICACAO_PLANTEL"),
                       {QStringLiteral("12345001,501,0,03/01/2025,F,08/13/2024,MARRA,31,,4,901,121,5,501,,E501,7,6,R01,400,ESTRELA"),
                        QStringLiteral("12345001,R01,0,03/02/2025,M,11/30/1899,,,,,901,0,5,R01,,,0,0,,,"),
                        QStringLiteral("12345001,503,1,03/10/2025,F,11/30/1899,,,,,901,0,5,503,,,0,0,,,")}));
    EXPECT_EQ(le(nome(QStringLiteral("PARTO"))).split('\n').at(1),
              QStringLiteral("12345001,601,1,18.5,0,03/03/2025 06:15,03/03/2025 09:40,1,12,2,1,03/03/2025,%1,PARTO NORMAL,31,,7,0,0,0,"
                             "11/30/1899,11/30/1899,901,16,5,7,0,0,1\r")
                  .arg(kRef)
                  .toUtf8());
}

// The abortion of 10 February is the one event of that month. It shows that a part without rows
// makes no file at all, not even one with just a header.
TEST_F(ExportacaoQalvi, MesSoComAbortoDaUmArquivoEMesVazioNenhum) {
    const TResultadoQalvi fevereiro = ExportaQalvi(r->Conexao(), parametros(QDate(2025, 2, 1), QDate(2025, 2, 28)));
    ASSERT_EQ(fevereiro.arquivos.size(), 1u);
    EXPECT_EQ(arquivosDaPasta(), QStringList{QStringLiteral("12345001ABORTO-05032024143007.CSV")});
    EXPECT_EQ(le(nome(QStringLiteral("ABORTO"))),
              esperado(QStringLiteral("ABORTO"), {QStringLiteral("12345001,603,,1,02/10/2025,%1,,0,,,").arg(kRef)}));

    // A second folder, because the first one already holds February's file and could not prove
    // that January wrote nothing.
    QTemporaryDir outra;
    TParametrosQalvi janeiro = parametros(QDate(2025, 1, 1), QDate(2025, 1, 31));
    janeiro.pasta = outra.path();
    EXPECT_TRUE(ExportaQalvi(r->Conexao(), janeiro).Vazio());
    EXPECT_TRUE(QDir(outra.path()).entryList(QDir::Files).isEmpty());
}

// The farm code has at least three digits in the names and in the first field.
TEST_F(ExportacaoQalvi, CodigoDaGranjaComTresDigitosOuMais) {
    struct Caso {
        int granja;
        QString codigo;
    };
    // 7 is padded to 007, while 1234 has four digits and must be neither cut nor padded.
    for (const Caso& c : {Caso{7, QStringLiteral("12345007")}, Caso{1234, QStringLiteral("123451234")}}) {
        if (ValorInteiro(r->Conexao(), QStringLiteral("SELECT COUNT(*) FROM emrEmpresa WHERE cdEmpresa = %1").arg(c.granja)) == 0)
            r->InsereGranja(c.granja);
        // Leaves the farm with exactly the one event inserted next, so a single file can be
        // expected. That event has neither sow nor boar, hence the empty code and cycle after the
        // first field.
        r->Executa(QStringLiteral("DELETE FROM emrOcorrencia WHERE cdEmpresa = %1").arg(c.granja));
        const int o = r->InsereOcorrencia(0, 4, QDate(2025, 5, 9));
        r->Executa(QStringLiteral("UPDATE emrOcorrencia SET cdEmpresa = %1 WHERE cdOcorrencia = %2").arg(c.granja).arg(o));
        TParametrosQalvi p = parametros(QDate(2025, 5, 1), QDate(2025, 5, 31));
        p.cdEmpresa = QString::number(c.granja);
        const TResultadoQalvi res = ExportaQalvi(r->Conexao(), p);
        ASSERT_EQ(res.arquivos.size(), 1u);
        // Dropping the five digits of the serial leaves the farm part, so the returned name is
        // checked to end in "007ABORTO-..." or "1234ABORTO-...". The read below then checks the
        // complete name.
        EXPECT_TRUE(res.arquivos[0].endsWith(c.codigo.mid(5) + QStringLiteral("ABORTO-05032024143007.CSV"))) << res.arquivos[0].toStdString();
        EXPECT_EQ(le(nome(QStringLiteral("ABORTO"), c.codigo)),
                  esperado(QStringLiteral("ABORTO"), {c.codigo + QStringLiteral(",,,1,05/09/2025,%1,,0,,,").arg(kRef)}));
    }
    // a leading zero of the serial is not part of the number
    TParametrosQalvi p = parametros(QDate(2025, 5, 1), QDate(2025, 5, 31));
    // Uses the event that the loop left on farm 7. The file name keeps the serial as given,
    // 0042007, while the first field is the number 42007.
    p.cdEmpresa = QStringLiteral("7");
    p.serie = QStringLiteral("0042");
    ExportaQalvi(r->Conexao(), p);
    EXPECT_EQ(le(nome(QStringLiteral("ABORTO"), QStringLiteral("0042007"))),
              esperado(QStringLiteral("ABORTO"), {QStringLiteral("42007,,,1,05/09/2025,%1,,0,,,").arg(kRef)}));
}

// A blank serial stops after the fills, before any file; one that is no number (it names the
// files) stops there too.
TEST_F(ExportacaoQalvi, SerieEmBrancoOuQueNaoENumeroParaAntesDeQualquerArquivo) {
    struct Caso {
        QString serie, mensagem;
    };
    // The first serial consists of blanks, not of an empty text, so it also checks that blanks
    // count as no serial. The second would lead out of the folder if it were put into a path.
    for (const Caso& c : {Caso{QStringLiteral("  "), QStringLiteral("O número de série deste banco de dados está em branco")},
                          Caso{QStringLiteral("../12"),
                               QStringLiteral("O número de série deste banco de dados não é um número: \"../12\".")}}) {
        TParametrosQalvi p = marco();
        p.serie = c.serie;
        std::vector<int> posicoes;
        try {
            ExportaQalvi(r->Conexao(), p, [&](int pos, const QString&) { posicoes.push_back(pos); });
            // Records the failure and goes on, so that the second serial is still tried when the
            // first one fails.
            ADD_FAILURE() << "the serial \"" << c.serie.toStdString() << "\" went on";
        } catch (const EvdErro& e) {
            EXPECT_EQ(e.Mensagem(), c.mensagem);
        }
        // Positions 1 to 9 are the fills and 10 is the first step of saving. The error must come
        // after that step is announced and before position 11.
        EXPECT_EQ(posicoes, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        EXPECT_TRUE(arquivosDaPasta().isEmpty());
    }
}

TEST_F(ExportacaoQalvi, ProgressoDeDezenovePassosComOsNomes) {
    std::vector<std::pair<int, QString>> passos;
    ExportaQalvi(r->Conexao(), parametros(QDate(2025, 2, 1), QDate(2025, 2, 28)),
                 [&](int pos, const QString& titulo) { passos.emplace_back(pos, titulo); });
    // The number of steps is fixed: nine fills and ten steps of saving, although February produces
    // a single file. The assertion also protects the indexing in the loop below.
    ASSERT_EQ(passos.size(), 19u);
    const QStringList titulos = {"Exportando Aborto", "Exportando Desmame", "Exportando Doação de leitões",
                                 "Exportando Descartes do plantel", "Exportando Identificação do plantel", "Exportando Inseminação",
                                 "Exportando Mortalidade de leitões", "Exportando Mortalidade de plantel", "Exportando Partos"};
    for (int i = 0; i < 19; ++i) {
        EXPECT_EQ(passos[i].first, i + 1);
        EXPECT_EQ(passos[i].second, i < 9 ? titulos[i] : QStringLiteral("Salvando os arquivos CSV")) << i;
    }
}

// A file that cannot be written ends the run naming it, instead of passing for a success.
TEST_F(ExportacaoQalvi, ArquivoQueNaoPodeSerGravadoParaComMensagem) {
    // A plain file stands where the export needs a folder. No folder can be made below it,
    // whatever rights the user running the test has, so the failure is certain.
    QFile bloqueio(pasta.path() + QStringLiteral("/arquivo"));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    TParametrosQalvi p = parametros(QDate(2025, 2, 1), QDate(2025, 2, 28));
    p.pasta = pasta.path() + QStringLiteral("/arquivo/dados");
    try {
        ExportaQalvi(r->Conexao(), p);
        FAIL() << "the export went on";
    } catch (const EvdErro& e) {
        // Compares just the beginning, up to the quoted path; the rest of the message is left
        // open.
        EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("Não foi possível gravar o arquivo \"") + pasta.path() +
                                            QStringLiteral("/arquivo/dados/12345001ABORTO-05032024143007.CSV\"")))
            << e.Mensagem().toStdString();
    }
}

// A missing folder is made; the same second's files are written over.
TEST_F(ExportacaoQalvi, PastaQueFaltaECriadaEArquivoDoMesmoSegundoSobrescrito) {
    TParametrosQalvi p = parametros(QDate(2025, 2, 1), QDate(2025, 2, 28));
    // The path has a space in it and ends in a slash, which must not disturb the file names. It is
    // also why the read below joins folder and name without adding a slash.
    p.pasta = pasta.path() + QStringLiteral("/Dados Norvia/");
    ExportaQalvi(r->Conexao(), p);
    // The same moment gives the same name, so the second run meets the first one's file. One file
    // in the list and the exact content show that it was replaced, not appended to or written
    // beside it.
    ExportaQalvi(r->Conexao(), p);
    EXPECT_EQ(QDir(p.pasta).entryList(QDir::Files), QStringList{QStringLiteral("12345001ABORTO-05032024143007.CSV")});
    EXPECT_EQ(le(p.pasta + QStringLiteral("12345001ABORTO-05032024143007.CSV")),
              esperado(QStringLiteral("ABORTO"), {QStringLiteral("12345001,603,,1,02/10/2025,%1,,0,,,").arg(kRef)}));
}

// Notes and parents' codes longer than the other system's columns go cut to their size instead
// of failing the fill.
TEST_F(ExportacaoQalvi, TextosMaioresQueAsColunasVaoCortados) {
    vdAplicacao.SetSistema(QStringLiteral("12"));
    // The phrase has 23 characters, five times 115. The cuts at 20, 50 and 60 each end on a
    // letter, so a trimmed trailing blank cannot blur the comparison.
    const QString longo = QStringLiteral("OBSERVACAO MUITO LONGA ").repeated(5);  // 115 characters
    // All the events exported here fall in June, a month the other tests don't export, so the
    // first data line of each file belongs to sow 701.
    const int m = r->InsereMatriz(QStringLiteral("701"), QDate(2025, 6, 2));
    // One arg() call replaces both %1 markers, so father and mother get the same 30 characters,
    // ten more than the expected 20.
    r->Executa(QStringLiteral("UPDATE emrMatriz SET idPai = '%1', idMae = '%1' WHERE cdMatriz = %2").arg(longo.left(30)).arg(m));
    const int cob = r->InsereCobertura(m, 1, QDate(2025, 2, 20));
    const int parto = r->InserePartos(m, cob, 1, QDate(2025, 6, 14), 9);
    r->Executa(QStringLiteral("UPDATE emrParto SET obs = '%1' WHERE cdParto = %2").arg(longo).arg(parto));
    const int morte = r->InsereMorteLeitao(parto, QDate(2025, 6, 16), 1);
    r->Executa(QStringLiteral("UPDATE emrMovAnimais SET observacao = '%1' WHERE cdMovAnimais = %2").arg(longo.left(100)).arg(morte));
    TParametrosQalvi p = parametros(QDate(2025, 6, 1), QDate(2025, 6, 30));
    p.multiplicador = true;
    ExportaQalvi(r->Conexao(), p);
    // Splits the first data line into its fields. Commas serve as the only separator because none
    // of the texts written here contains one, and value() gives an empty text instead of a crash
    // if the line is absent.
    const auto campos = [&](const QString& parte) {
        return QString::fromUtf8(le(nome(parte)).split('\n').value(1)).split(QLatin1Char(','));
    };
    EXPECT_EQ(campos(QStringLiteral("PARTO")).value(13), longo.left(60));
    EXPECT_EQ(campos(QStringLiteral("MORTALIDADE_LEITAO")).value(5), longo.left(50));
    const QStringList identificacao = campos(QStringLiteral("IDENTIFICACAO_PLANTEL"));
    EXPECT_EQ(identificacao.value(1), QStringLiteral("701"));
    // Fields 18 and 19 are the father and the mother, counted from 0; the multiplier test shows
    // them in the same places as R01 and 400.
    EXPECT_EQ(identificacao.value(18), longo.left(20));
    EXPECT_EQ(identificacao.value(19), longo.left(20));
    // The rows go in reverse order of creation, those that refer to another row first. A failed
    // EXPECT above does not end the test, so the shared database is cleaned up in that case too.
    r->Executa(QStringLiteral("DELETE FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(morte));
    r->Executa(QStringLiteral("DELETE FROM emrParto WHERE cdParto = %1").arg(parto));
    r->Executa(QStringLiteral("DELETE FROM emrCobertura WHERE cdCobertura = %1").arg(cob));
    r->Executa(QStringLiteral("DELETE FROM emrMatriz WHERE cdMatriz = %1").arg(m));
}

// Needs no database, so it stands outside the fixture.
TEST(PeriodoPadraoQalvi, MesAnteriorInteiro) {
    struct Caso {
        QDate hoje, inicio, fim;
    };
    // The three days cover the change of year, the 31st followed back into a leap February of 29
    // days, and the first day of a month, which must still give the whole month before.
    for (const Caso& c : {Caso{QDate(2025, 1, 3), QDate(2024, 12, 1), QDate(2024, 12, 31)},
                          Caso{QDate(2024, 3, 31), QDate(2024, 2, 1), QDate(2024, 2, 29)},
                          Caso{QDate(2025, 7, 1), QDate(2025, 6, 1), QDate(2025, 6, 30)}}) {
        const TPeriodoQalvi p = PeriodoPadraoQalvi(c.hoje);
        EXPECT_EQ(p.inicio, c.inicio) << c.hoje.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(p.fim, c.fim) << c.hoje.toString(Qt::ISODate).toStdString();
    }
}

}  // namespace
