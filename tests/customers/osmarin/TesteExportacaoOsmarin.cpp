// The monthly indicator line of Osmarin on a real farm database: February 2024 of farm 1 with
// two farrowings, a weaning and a cull, exported on 05/03/2024 as text and as a spreadsheet.
#include "customers/osmarin/ExportacaoOsmarin.h"

#include "core/util/Excecoes.h"
#include "core/util/Win1252.h"
#include "reportengine/Auxiliares.h"
#include "customers/GranjaClienteTeste.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Passed to the export as its "today", so neither the file name (day, month, two-digit year:
// GERAL050324) nor the default period depends on the machine's clock.
const QDate kHoje(2024, 3, 5);

// The farm is built once, in SetUpTestSuite, and shared by the tests of the suite, so a test must
// not change rows that the others count on. Each test has its own temporary folder, so no exported
// file is seen by another test.
class ExportacaoOsmarin : public TGranjaClienteTeste {
protected:
    static void SetUpTestSuite() {
        TRebanhoTeste& f = CriaGranja();
        f.Executa(QStringLiteral("UPDATE emrConfig SET nuSerie = '12345'"));
        // The cycles are set by a second statement after the insert; the code returned ties the
        // coverings, farrowings and occurrences below to the sow.
        const auto matriz = [&](const char* id, const QDate& entrada, int ciclos) {
            const int m = f.InsereMatriz(QString::fromLatin1(id), entrada);
            f.Executa(QStringLiteral("UPDATE emrMatriz SET nuCiclos = %1, CicloEntrada = 0 WHERE cdMatriz = %2").arg(ciclos).arg(m));
            return m;
        };
        // Each boar gets the same 'N' in flRufiao and flUtilizadoEmMontaNatural, so only the semen
        // flag and the entry date can decide which of them are counted.
        const auto reprodutor = [&](const char* id, const QDate& entrada, const char* semen) {
            const int k = f.InsereReprodutor(QString::fromLatin1(id), entrada);
            f.Executa(QStringLiteral("UPDATE emrReprodutor SET flEhSemen = '%1', flRufiao = 'N', flUtilizadoEmMontaNatural = 'N' "
                                     "WHERE cdReprodutor = %2")
                          .arg(QString::fromLatin1(semen))
                          .arg(k));
        };
        // boars: one active, a semen entry, one bought after the month
        reprodutor("R1", QDate(2023, 1, 1), "N");
        // On the farm since 2023, so only its semen flag can keep it out of the count.
        reprodutor("R2", QDate(2023, 1, 2), "S");
        // Enters on 10/03, after the end of the month and also after kHoje, so only its date can
        // keep it out.
        reprodutor("R3", QDate(2024, 3, 10), "N");
        // S1 farrowed 12 on 05/02 and weaned 11 on 26/02; S2 farrowed 10 on 08/02; G3 culled 20/02
        const int s1 = matriz("S1", QDate(2023, 6, 1), 1);
        // Both coverings come 114 days before their farrowing: 14/10 to 05/02 here, 17/10 to 08/02
        // for S2.
        const int c1 = f.InsereCobertura(s1, 1, QDate(2023, 10, 14));
        const int p1 = f.InserePartos(s1, c1, 1, QDate(2024, 2, 5), 12);
        // The mean birth date equals the farrowing date, so the age at weaning is 21 days (05/02
        // to 26/02) counted from either.
        f.Executa(QStringLiteral("UPDATE emrParto SET dtMediaNascimento = '2024-02-05' WHERE cdParto = %1").arg(p1));
        const int d1 = f.InsereDesmame(s1, c1, 1, QDate(2024, 2, 26), 11);
        // the weaning's exit of piglets, tied to it as the weaning form ties it
        const int mv1 = f.InsereMovDesmame(d1, QDate(2024, 2, 26), 11);
        f.Executa(QStringLiteral("UPDATE emrDesmame SET cdMovAnimais = %1 WHERE cdDesmame = %2").arg(mv1).arg(d1));
        const int s2 = matriz("S2", QDate(2023, 6, 2), 1);
        const int c2 = f.InsereCobertura(s2, 1, QDate(2023, 10, 17));
        f.InserePartos(s2, c2, 1, QDate(2024, 2, 8), 10);
        const int g3 = matriz("G3", QDate(2024, 1, 10), 0);
        // The cull is written as an occurrence of type 2, with no exit set on the sow here; the
        // line is still expected to count G3, giving 3 sows.
        f.InsereOcorrencia(g3, 2, QDate(2024, 2, 20));
        // Without a WHERE, so it has to come after the last covering is inserted to reach them
        // both.
        f.Executa(QStringLiteral("UPDATE emrCobertura SET flCompraGestante = 'N'"));
    }
    void SetUp() override {
        TGranjaClienteTeste::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no export is tried without
        // a folder.
        ASSERT_TRUE(pasta.isValid());
    }
    // The month is fixed at 2, while the year stays a text passed on as given, which lets the
    // tests send "24" or "20a4". The file type is left at its default, which gives the txt.
    TParametrosOsmarin parametros(const QString& nome, const QString& ano = QStringLiteral("2024")) const {
        TParametrosOsmarin p;
        p.nomeCriador = nome;
        p.periodo = {ano, 2};
        p.pasta = pasta.path();
        p.hoje = kHoje;
        return p;
    }
    // A file that can't be opened yields a marker text, so a failed comparison shows that the file
    // is missing and not that it is empty.
    static QByteArray le(const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
    }
    // The name is spelled out instead of asked from NomeArquivoOsmarin, so a change in the naming
    // fails the tests instead of passing along with them.
    QString arquivo(const char* extensao) const { return QDir(pasta.path()).filePath(QStringLiteral("GERAL050324.") + QLatin1String(extensao)); }

    QTemporaryDir pasta;
};

// January must step back to December of the year before, and 31/12 must give month 11 although
// November has no day 31.
TEST(PeriodoOsmarin, MesAnteriorENomeDoArquivo) {
    const std::vector<std::tuple<QDate, const char*, int>> casos = {
        {QDate(2024, 3, 5), "2024", 2}, {QDate(2024, 1, 15), "2023", 12}, {QDate(2024, 12, 31), "2024", 11}};
    for (const auto& [hoje, ano, mes] : casos) {
        const TPeriodoOsmarin p = PeriodoPadraoOsmarin(hoje);
        EXPECT_EQ(p.ano, QString::fromLatin1(ano)) << hoje.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(p.mes, mes) << hoje.toString(Qt::ISODate).toStdString();
    }
    EXPECT_EQ(NomeArquivoOsmarin(QStringLiteral("/dados/osm"), QStringLiteral("GERAL"), QStringLiteral("txt"), kHoje),
              QStringLiteral("/dados/osm/GERAL050324.txt"));
    // Slashes at the end of the folder collapse into a single separator.
    EXPECT_EQ(NomeArquivoOsmarin(QStringLiteral("/dados/osm//"), QStringLiteral("GERAL"), QStringLiteral("xls"), kHoje),
              QStringLiteral("/dados/osm/GERAL050324.xls"));
}

TEST_F(ExportacaoOsmarin, FevereiroEmUmaLinhaDeDozeCampos) {
    const QString escrito = ExportaOsmarin(r->Conexao(), parametros(QStringLiteral("JOSÉ")));
    EXPECT_EQ(escrito, arquivo("txt"));
    const QByteArray bytes = le(arquivo("txt"));
    const QList<QByteArray> linhas = bytes.split('\n');
    // Splitting at LF gives the titles, the data and an empty tail. It has to be an ASSERT because
    // the parts are indexed below.
    ASSERT_EQ(linhas.size(), 3) << bytes.toStdString();  // two lines, each ending in CR LF
    EXPECT_TRUE(linhas[2].isEmpty());
    // Compared as raw bytes: E7 and E3 are "ç" and "ã" in Windows-1252, so a UTF-8 file would
    // fail. The escape ends before the "o" only because "o" is not a hexadecimal digit.
    EXPECT_EQ(linhas[0], QByteArray("nome_criador,serie_mirel,periodo,rebanho_matrizes,rebanho_reprodutores,DNP,PFA,MNV,"
                                    "mortalidade_maternidade,taxa_reposi\xE7\xE3o,taxa_mortalidade,idade_desmame\r"));
    ASSERT_TRUE(linhas[1].endsWith('\r'));
    // The CR is cut first, or it would stick to the last field. The split keeps empty fields, so a
    // blank index still counts among the 12.
    const QStringList campos = DecodificaWin1252(linhas[1].chopped(1)).split(QLatin1Char(','));
    ASSERT_EQ(campos.size(), 12) << linhas[1].toStdString();
    // S1, S2 and the culled G3 still on the farm; R1 (R2 is semen, R3 came in March)
    EXPECT_EQ(campos.mid(0, 5), (QStringList{QStringLiteral("JOSÉ"), QStringLiteral("12345"), QStringLiteral("2024-02"),
                                             QStringLiteral("3"), QStringLiteral("1")}));
    EXPECT_EQ(campos[7], QStringLiteral("11"));   // (12 + 10) / 2 born alive
    EXPECT_EQ(campos[11], QStringLiteral("21"));  // S1 weaned 21 days after farrowing
    // the indices with a point, never a comma: every field stays a field
    static const QRegularExpression numero(QStringLiteral("^(-?[0-9]+(\\.[0-9]+)?(e[-+][0-9]+)?)?$"));
    // The first five fields are compared exactly above; the indices may be blank, signed or in
    // exponent form.
    for (int i = 5; i < 12; ++i) EXPECT_TRUE(numero.match(campos[i]).hasMatch()) << i << " " << campos[i].toStdString();
}

// Both cases export to the same folder on the same day, hence to the same file name.
TEST_F(ExportacaoOsmarin, CasosDaLinha) {
    struct Caso {
        const char* nome;
        const char* ano;
        int campos;
        const char* inicio;
    };
    const Caso casos[] = {
        // a "," in the name is kept as typed: the line has more fields
        {"SILVA, JOÃO", "2024", 13, "SILVA, JOÃO,12345,2024-02,"},
        // the year as typed: year 24
        {"ANA", "24", 12, "ANA,12345,24-02,"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ExportaOsmarin(r->Conexao(), parametros(QString::fromUtf8(c.nome), QString::fromLatin1(c.ano)));
        // the second export of the day replaces the file
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("GERAL050324.txt")});
        // value(1) gives an empty text when the second line is missing, so the checks fail instead
        // of the test crashing.
        const QString linha = DecodificaWin1252(le(arquivo("txt"))).split(QStringLiteral("\r\n")).value(1);
        EXPECT_TRUE(linha.startsWith(QString::fromUtf8(c.inicio))) << linha.toStdString();
        EXPECT_EQ(linha.split(QLatin1Char(',')).size(), c.campos) << linha.toStdString();
    }
}

// The bad year must be refused before any file is created, with a message that quotes the text as
// typed.
TEST_F(ExportacaoOsmarin, AnoQueNaoEhNumeroNaoGravaNada) {
    for (const char* ano : {"", "20a4"}) {
        try {
            ExportaOsmarin(r->Conexao(), parametros(QStringLiteral("ANA"), QString::fromLatin1(ano)));
            // Without this an export that raised no error would go unnoticed, since the message is
            // only checked in the catch.
            ADD_FAILURE() << "sem erro para o ano " << ano;
        } catch (const EvdErro& e) {
            EXPECT_EQ(e.Mensagem(), QStringLiteral("\"%1\" não é um ano válido.").arg(QString::fromLatin1(ano)));
        }
    }
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(ExportacaoOsmarin, PlanilhaComAsMesmasDuasLinhas) {
    TParametrosOsmarin p = parametros(QStringLiteral("JOSÉ"));
    p.tipo = TTipoArquivoOsmarin::Xls;
    EXPECT_EQ(ExportaOsmarin(r->Conexao(), p), arquivo("xls"));
    const QMap<QString, QString> c = CelulasXlsx(arquivo("xls"));
    EXPECT_EQ(c.value(QStringLiteral("A1")), QStringLiteral("nome_criador"));
    EXPECT_EQ(c.value(QStringLiteral("J1")), QStringLiteral("taxa_reposição"));
    EXPECT_EQ(c.value(QStringLiteral("L1")), QStringLiteral("idade_desmame"));
    EXPECT_EQ(c.value(QStringLiteral("A2")), QStringLiteral("JOSÉ"));
    EXPECT_EQ(c.value(QStringLiteral("B2")), QStringLiteral("12345"));
    EXPECT_EQ(c.value(QStringLiteral("C2")), QStringLiteral("2024-02"));
    EXPECT_EQ(c.value(QStringLiteral("D2")), QStringLiteral("3"));
    EXPECT_EQ(c.value(QStringLiteral("H2")), QStringLiteral("11"));
    // Twelve fields fill columns A to L, so a cell in M would mean a thirteenth title.
    EXPECT_FALSE(c.contains(QStringLiteral("M1")));
}

}  // namespace
