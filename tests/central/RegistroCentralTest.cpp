// The record file of the central export: each field's rendering by kind, the header and trailer
// records, the bytes of a file, and the file names with their collision rule.
#include "ArquivosCentraisTeste.h"
#include "central/ExportadorSync.h"
#include "central/LinhaExportacao.h"
#include "central/RegistroCentral.h"
#include "core/util/Excecoes.h"
#include "support/NomeCaso.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using RegistroCentral::TRegistro;

// campo is the field number counted from 1, as TRegistro::Campo takes it. valor is the raw text
// put in the field and esperado is what must stand between two carets of the line, so field 36 is
// looked up at index 35 of the split list.
struct CasoCampo {
    const char* descricao;
    int campo;
    QString valor;
    QString esperado;
};
std::ostream& operator<<(std::ostream& os, const CasoCampo& c) { return os << c.descricao; }

class CampoRegistro : public testing::TestWithParam<CasoCampo> {};

// The value goes through a whole record: the line keeps 60 fields and only this one is filled.
TEST_P(CampoRegistro, RenderizaNoSeuCampoSemDeslocarOsOutros) {
    const CasoCampo& c = GetParam();
    TRegistro r;
    r.codigo = QStringLiteral("6");
    r.primeiro = QStringLiteral("123-1");
    r.Campo(c.campo) = c.valor;
    // A second marker near the end of the line. If a caret from field 36 got through unescaped,
    // the split would give 61 pieces and {G} would move from index 54 to 55. No case may use field
    // 55 itself, because this line would overwrite its value.
    r.Campo(55) = QStringLiteral("{G}");
    const QStringList campos = r.Linha().split(QLatin1Char('^'));
    ASSERT_EQ(campos.size(), 60);
    EXPECT_EQ(campos[0], QStringLiteral("6"));
    EXPECT_EQ(campos[1], QStringLiteral("123-1"));
    EXPECT_EQ(campos[c.campo - 1], c.esperado);
    EXPECT_EQ(campos[54], QStringLiteral("{G}"));
    for (int i = 3; i <= 60; ++i)
        if (i != c.campo && i != 55) EXPECT_TRUE(campos[i - 1].isEmpty()) << "field " << i;
}

const QString k400 = QString(400, QLatin1Char('x'));

// The field number decides the rendering. Here 23, 24, 25 and 27 take numbers and get five
// decimals, so 10.5 becomes 10.50000; 3, 8 and 22 add no decimals, so 11 stays 11; 28 to 31 and 33
// take ISO dates and give day, month, year and time, with the seconds written as 00: 14:35:50
// becomes 143500. A date without a time gets midnight. NomeCaso turns each description into a test
// name, and GoogleTest needs those names to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    Casos, CampoRegistro,
    testing::Values(CasoCampo{"acento circunflexo vira referencia", 36, QStringLiteral("a^b"), QStringLiteral("a&#94;b")},
                    CasoCampo{"aspas no nome viram referencia", 50, QStringLiteral("Granja \"Boa\""),
                              QStringLiteral("Granja &#34;Boa&#34;")},
                    CasoCampo{"texto so de brancos fica vazio", 36, QStringLiteral("   "), QString()},
                    CasoCampo{"brancos e controles das pontas saem", 37, QStringLiteral(" \t lote 7 \r\n"), QStringLiteral("lote 7")},
                    CasoCampo{"CR e TAB saem de dentro e LF fica", 54, QStringLiteral("x\r\ty\nz"), QStringLiteral("xy\nz")},
                    CasoCampo{"outras referencias ficam como estao", 59, QStringLiteral("A &amp; B&#x27;s"), QStringLiteral("A &amp; B&#x27;s")},
                    CasoCampo{"texto de 400 caracteres inteiro", 59, k400, k400},
                    CasoCampo{"dez e meio com cinco decimais", 23, QStringLiteral("10.5"), QStringLiteral("10.50000")},
                    CasoCampo{"menos meio", 24, QStringLiteral("-0.5"), QStringLiteral("-0.50000")},
                    CasoCampo{"inteiro no campo de numero", 27, QStringLiteral("2"), QStringLiteral("2.00000")},
                    CasoCampo{"numero vazio fica vazio", 25, QString(), QString()},
                    CasoCampo{"inteiro no campo de codigo 3 sem decimais", 3, QStringLiteral("12345"), QStringLiteral("12345")},
                    CasoCampo{"contagem no campo de codigo 22 sem decimais", 22, QStringLiteral("11"), QStringLiteral("11")},
                    CasoCampo{"letra no campo simples", 8, QStringLiteral("S"), QStringLiteral("S")},
                    CasoCampo{"data e hora", 28, QStringLiteral("2020-05-13T14:35:50"), QStringLiteral("13052020 143500")},
                    CasoCampo{"30 de novembro de 1899 as oito", 29, QStringLiteral("1899-11-30T08:00:00"),
                              QStringLiteral("30111899 080000")},
                    CasoCampo{"30 de novembro de 1899 a meia noite", 30, QStringLiteral("1899-11-30T00:00:00"),
                              QStringLiteral("30111899 000000")},
                    CasoCampo{"30 de dezembro de 1899 sem hora", 33, QStringLiteral("1899-12-30"), QStringLiteral("30121899 000000")},
                    CasoCampo{"data vazia fica vazia", 31, QString(), QString()}),
    [](const testing::TestParamInfo<CasoCampo>& i) { return NomeCaso(i.param.descricao); });

// Assigning to a field checks nothing; the value is read when Linha() builds the line, so that is
// the call that throws. The same S is valid in field 8: the kind of the field decides, not the
// text alone.
TEST(Registro, TextoNoCampoDeNumeroEhOErroQueEncerraAExportacao) {
    TRegistro r;
    r.codigo = QStringLiteral("29");
    r.Campo(23) = QStringLiteral("S");
    EXPECT_THROW(r.Linha(), EvdErro);
    r.Campo(23) = QStringLiteral("1,5");
    EXPECT_THROW(r.Linha(), EvdErro);
}

// Dates must arrive in ISO order, year first. A day-first text is refused even though the output
// is day first, so a value already formatted for display can't be stored in a record.
TEST(Registro, DataIlegivelEhErroTambem) {
    TRegistro r;
    r.Campo(28) = QStringLiteral("13/05/2020");
    EXPECT_THROW(r.Linha(), EvdErro);
}

// The row text's "<" and ">" references are plain characters in the record file only.
TEST(Registro, MenorEMaiorVoltamACaracteresNoArquivoDeRegistros) {
    const auto texto = LinhaExportacao::TextoValor(QStringLiteral("a<b>c & d'e"));
    ASSERT_TRUE(texto);
    EXPECT_EQ(*texto, QStringLiteral("a&#x3c;b&#x3E;c &amp; d&#x27;e"));
    EXPECT_EQ(LinhaExportacao::TextoRegistro(*texto), QStringLiteral("a<b>c &amp; d&#x27;e"));
    // The hex references are recognised with either case of the x and of the digits. The row text
    // needs this, since it writes 3c in lower case and 3E in upper case.
    EXPECT_EQ(LinhaExportacao::TextoRegistro(QStringLiteral("&#X3C;&#x3e;")), QStringLiteral("<>"));
}

TEST(Registro, RodapeTemTresCampos) {
    EXPECT_EQ(RegistroCentral::LinhaRodape(12), QStringLiteral("99^^12"));
}

// ---- the header --------------------------------------------------------------------------

TExportadorSync exportadorGranja1(const QString& tipo) {
    // Serial 123 and farm 1 give the 123-1 of the header, and the name carries quotes and accents
    // that the header has to clean. The period is not set here: each test calls CalculaDataInicial
    // before it reads the header, because field 54 holds the result of that call.
    TExportadorSync e;
    e.SetTipoExportacao(tipo);
    e.SetNumeroSerie(QStringLiteral("123"));
    e.SetCodigoGranja(QStringLiteral("1"));
    e.SetNomeGranja(QStringLiteral("Granja \"São João\""));
    e.SetNumeroRelease(QStringLiteral("7.0.5.3"));
    e.SetFlSPS(QStringLiteral("C"));
    e.SetInicioSemana(QStringLiteral("2"));
    return e;
}

QStringList camposCabecalho(const TExportadorSync& e) { return e.LinhaCabecalho().split(QLatin1Char('^')); }

TEST(Cabecalho, DozeMesesComecaNoMesDoAnoAnterior) {
    TExportadorSync e = exportadorGranja1(QStringLiteral("M"));
    EXPECT_EQ(e.CalculaDataInicial(QDate(2020, 5, 13)), QDate(2019, 5, 1));
    EXPECT_FALSE(e.Diferencial());
    const QStringList c = camposCabecalho(e);
    ASSERT_EQ(c.size(), 60);
    EXPECT_EQ(c[0], QStringLiteral("0"));
    EXPECT_EQ(c[1], QStringLiteral("VANDOREL"));
    // Field 54 packs seven parts divided by #: start month, serial and farm, name, release, the C
    // of SetFlSPS, start date and the 2 of SetInicioSemana. The name loses its quotes and accents
    // here, whereas a quote in a data record becomes a reference.
    EXPECT_EQ(c[53], QStringLiteral("2019/05#123-1#Granja Sao Joao#7.0.5.3#C#01/05/2019#2"));
    for (int i = 3; i <= 60; ++i)
        if (i != 54) EXPECT_TRUE(c[i - 1].isEmpty()) << "field " << i;
}

TEST(Cabecalho, TresMesesEmJaneiroVoltaAoAnoAnterior) {
    TExportadorSync e = exportadorGranja1(QStringLiteral("3"));
    // January minus three months crosses into the year before: October 2020, from day 1, so the
    // 31st, which some months lack, causes no shift.
    EXPECT_EQ(e.CalculaDataInicial(QDate(2021, 1, 31)), QDate(2020, 10, 1));
    EXPECT_TRUE(camposCabecalho(e)[53].startsWith(QStringLiteral("2020/10#123-1#")));
    EXPECT_EQ(e.Periodo(), QStringLiteral("01/10/2020"));
}

TEST(Cabecalho, TudoEDiferencialLevamOMesCorrente) {
    TExportadorSync t = exportadorGranja1(QStringLiteral("T"));
    // Type T has no start date, so the call returns an invalid one. The header then takes its
    // month from the day passed in, 2020/05, and puts the word TUDO where the date would stand.
    EXPECT_FALSE(t.CalculaDataInicial(QDate(2020, 5, 13)).isValid());
    EXPECT_FALSE(t.Diferencial());
    EXPECT_EQ(camposCabecalho(t)[53], QStringLiteral("2020/05#123-1#Granja Sao Joao#7.0.5.3#C#TUDO#2"));

    for (const char* letra : {"D", "X"}) {
        TExportadorSync d = exportadorGranja1(QString::fromLatin1(letra));
        EXPECT_FALSE(d.CalculaDataInicial(QDate(2020, 5, 13)).isValid());
        EXPECT_TRUE(d.Diferencial()) << letra;
        EXPECT_EQ(camposCabecalho(d)[53], QStringLiteral("2020/05#123-1#Granja Sao Joao#7.0.5.3#C#DIFF#2")) << letra;
    }
}

TEST(Cabecalho, ReleaseNaoDefinidoFicaVazio) {
    TExportadorSync e = exportadorGranja1(QStringLiteral("T"));
    // An empty release leaves two # side by side. The part must keep its place, since dropping it
    // would move C, TUDO and 2 one position to the left for a reader that goes by position.
    e.SetNumeroRelease({});
    e.CalculaDataInicial(QDate(2020, 5, 13));
    EXPECT_EQ(camposCabecalho(e)[53], QStringLiteral("2020/05#123-1#Granja Sao Joao##C#TUDO#2"));
}

// ---- the file's bytes ----------------------------------------------------------------------

// A farm without rows: the header and the trailer, Windows-1252 and CR LF, to the byte.
TEST(ArquivoRegistros, GranjaSemLinhasTemCabecalhoERodape) {
    QTemporaryDir dir;
    TExportadorSync e = exportadorGranja1(QStringLiteral("T"));
    // This name shows two outcomes: ç and ã become plain c and a, while ü is kept and reaches the
    // file as the single byte FC.
    e.SetNomeGranja(QStringLiteral("Associação Müller"));
    e.CalculaDataInicial(QDate(2020, 5, 13));
    RegistroCentral::TArquivoRegistros arquivo;
    arquivo.Cria(dir.filePath(QStringLiteral("a.vdr")));
    arquivo.EscreveLinha(e.LinhaCabecalho());
    arquivo.EscreveRodape();

    // Built from the field count: one caret in the opening text, 51 from the first loop, one
    // before field 54 and six from the second loop make the 59 separators of 60 fields.
    QByteArray esperado = "0^VANDOREL";
    for (int i = 3; i <= 53; ++i) esperado += '^';
    esperado += "^2020/05#123-1#Associacao M\xFCller#7.0.5.3#C#TUDO#2";
    for (int i = 55; i <= 60; ++i) esperado += '^';
    esperado += "\r\n99^^2\r\n";
    // arquivo is still alive at this point, so the bytes must already be in the file when
    // EscreveRodape returns; they can't wait for the destructor.
    EXPECT_EQ(BytesArquivo(dir.filePath(QStringLiteral("a.vdr"))), esperado);
    EXPECT_EQ(QFile::permissions(dir.filePath(QStringLiteral("a.vdr"))) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
}

TEST(ArquivoRegistros, LetrasAcentuadasSaoUmByteCadaELinhasTerminamEmCRLF) {
    QTemporaryDir dir;
    RegistroCentral::TArquivoRegistros arquivo;
    arquivo.Cria(dir.filePath(QStringLiteral("b.vdr")));
    TRegistro r;
    r.codigo = QStringLiteral("33");
    r.primeiro = QStringLiteral("123-1");
    r.Campo(59) = QStringLiteral("Ração Leitão");
    arquivo.EscreveLinha(r.Linha());
    arquivo.EscreveRodape();
    const QByteArray bytes = BytesArquivo(dir.filePath(QStringLiteral("b.vdr")));
    EXPECT_TRUE(bytes.contains("^Ra\xE7\xE3o Leit\xE3o^")) << bytes.toStdString();
    EXPECT_TRUE(bytes.endsWith("^\r\n99^^2\r\n"));
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
}

// A line feed kept inside a text makes a line of its own when the file is read: the trailer counts it.
TEST(ArquivoRegistros, RodapeContaAsLinhasComoOArquivoAsTem) {
    QTemporaryDir dir;
    RegistroCentral::TArquivoRegistros arquivo;
    arquivo.Cria(dir.filePath(QStringLiteral("c.vdr")));
    TRegistro r;
    r.codigo = QStringLiteral("2");
    r.Campo(54) = QStringLiteral("primeira\nsegunda");
    arquivo.EscreveLinha(QStringLiteral("0^VANDOREL"));
    // This one call adds two lines to the file, because field 54 keeps its line feed. With the
    // header before it and the trailer after it the count is 1 + 2 + 1 = 4.
    arquivo.EscreveLinha(r.Linha());
    arquivo.EscreveRodape();
    QFile f(dir.filePath(QStringLiteral("c.vdr")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    ASSERT_EQ(linhas.size(), 5);  // four lines and the empty piece after the last line feed
    EXPECT_EQ(linhas[3], QByteArray("99^^4\r"));
}

TEST(ArquivoRegistros, PastaInexistenteDaAMensagemDoSistema) {
    RegistroCentral::TArquivoRegistros arquivo;
    try {
        arquivo.Cria(QStringLiteral("/nao/existe/x.vdr"));
        FAIL() << "created";
    } catch (const EvdErro& e) {
        EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("Não foi possível criar o arquivo \"/nao/existe/x.vdr\": "))) << e.what();
    }
}

// ---- file names ------------------------------------------------------------------------------

struct CasoNome {
    const char* descricao;
    int sistema;
    QString granja;
    QString tronco;
};
std::ostream& operator<<(std::ostream& os, const CasoNome& c) { return os << c.descricao; }

class NomesArquivos : public testing::TestWithParam<CasoNome> {};

// GeraNomesArquivos returns the name of the record file and also stores both names, which the
// accessors read afterwards. The two share the stem and differ only in the extension.
TEST_P(NomesArquivos, TroncoComMarcaSerieGranjaEHora) {
    QTemporaryDir dir;
    TExportadorSync e;
    e.SetNumeroSerie(QStringLiteral("123"));
    e.SetCodigoGranja(GetParam().granja);
    e.SetCodigoSistema(GetParam().sistema);
    e.SetPasta(dir.path());
    EXPECT_EQ(e.GeraNomesArquivos(QDateTime(QDate(2020, 5, 13), QTime(14, 35, 50))), GetParam().tronco + QStringLiteral(".vdr"));
    EXPECT_EQ(e.NomeArquivoRegistros(), GetParam().tronco + QStringLiteral(".vdr"));
    EXPECT_EQ(e.NomeArquivoXML(), GetParam().tronco + QStringLiteral(".XML"));
    EXPECT_EQ(e.CaminhoArquivoXML(), dir.path() + QStringLiteral("/") + GetParam().tronco + QStringLiteral(".XML"));
}

// The stem is VandorelMirel, two characters that depend on the system, the serial padded to eight
// digits, the farm padded to three and the time as yyyyMMddHHmmss. System 10 gives 00, 00000123
// and 001; system 9 has XX in place of 00. Three is a minimum width: farm 1234 keeps its four
// digits and the stem grows by one.
INSTANTIATE_TEST_SUITE_P(
    Casos, NomesArquivos,
    testing::Values(CasoNome{"sistema 10", 10, QStringLiteral("1"), QStringLiteral("VandorelMirel0000000123001") + QStringLiteral("20200513143550")},
                    CasoNome{"sistema 12", 12, QStringLiteral("1"), QStringLiteral("VandorelMirel0000000123001") + QStringLiteral("20200513143550")},
                    CasoNome{"sistema 9", 9, QStringLiteral("1"), QStringLiteral("VandorelMirelXX00000123001") + QStringLiteral("20200513143550")},
                    CasoNome{"granja de quatro digitos", 10, QStringLiteral("1234"),
                             QStringLiteral("VandorelMirel00000001231234") + QStringLiteral("20200513143550")}),
    [](const testing::TestParamInfo<CasoNome>& i) { return NomeCaso(i.param.descricao); });

TEST(NomesArquivos, ArquivoExistenteMoveSoAHora) {
    QTemporaryDir dir;
    TExportadorSync e;
    e.SetNumeroSerie(QStringLiteral("123"));
    e.SetCodigoGranja(QStringLiteral("1"));
    e.SetCodigoSistema(10);
    e.SetPasta(dir.path());
    const QDateTime agora(QDate(2020, 5, 13), QTime(23, 40, 0));
    const QString primeiro = e.GeraNomesArquivos(agora);
    EXPECT_EQ(primeiro, QStringLiteral("VandorelMirel000000012300120200513234000.vdr"));
    QFile(dir.filePath(primeiro)).open(QIODevice::WriteOnly);
    // The hour goes up by one and wraps inside the day: 23:40 becomes 00:40 with the date still
    // 20200513, not the 14th.
    EXPECT_EQ(e.GeraNomesArquivos(agora), QStringLiteral("VandorelMirel000000012300120200513004000.vdr"));
    // A document still waiting to be sent holds its name too.
    QFile(dir.filePath(QStringLiteral("VandorelMirel000000012300120200513004000.XML"))).open(QIODevice::WriteOnly);
    EXPECT_EQ(e.GeraNomesArquivos(agora), QStringLiteral("VandorelMirel000000012300120200513014000.vdr"));
}

// The names come round after 24 hours: then the farm's export ends naming the folder.
TEST(NomesArquivos, VinteEQuatroHorasOcupadasEhErroComAPasta) {
    QTemporaryDir dir;
    TExportadorSync e;
    e.SetNumeroSerie(QStringLiteral("123"));
    e.SetCodigoGranja(QStringLiteral("1"));
    e.SetCodigoSistema(10);
    e.SetPasta(dir.path());
    // Minutes and seconds are zero to match the files made below, since only the hour moves during
    // the search: 08 up to 23, then 00 to 07.
    const QDateTime agora(QDate(2020, 5, 13), QTime(8, 0, 0));
    for (int h = 0; h < 24; ++h)
        QFile(dir.filePath(QStringLiteral("VandorelMirel000000012300120200513") + QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')) +
                              QStringLiteral("0000.vdr")))
            .open(QIODevice::WriteOnly);
    // The loop drops the results of open, so this confirms that all 24 files exist before the
    // naming is tried.
    ASSERT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 24);
    try {
        e.GeraNomesArquivos(agora);
        FAIL() << "named";
    } catch (const EvdErro& ex) {
        EXPECT_EQ(ex.Mensagem(), QStringLiteral("A pasta \"%1\" já tem arquivos de exportação desta granja para todas as horas de hoje. "
                                                "Envie-os ou remova-os e exporte novamente.")
                                     .arg(QDir(dir.path()).absolutePath()));
    }
}

TEST(NomesArquivos, SemPastaUsaAPastaDeTrabalhoNaPastaDeDados) {
    QTemporaryDir dados;
    const QByteArray antigo = qgetenv("MIREL_HOME");
    qputenv("MIREL_HOME", dados.path().toUtf8());
    TExportadorSync e;
    e.SetNumeroSerie(QStringLiteral("7"));
    e.SetCodigoGranja(QStringLiteral("2"));
    e.GeraNomesArquivos(QDateTime(QDate(2020, 5, 13), QTime(1, 2, 3)));
    EXPECT_EQ(e.CaminhoArquivoRegistros(),
              QDir(dados.path()).filePath(QStringLiteral("VANDOREL Mirel/VandorelMirelXX00000007002") + QStringLiteral("20200513010203.vdr")));
    EXPECT_TRUE(QFileInfo(dados.path() + QStringLiteral("/VANDOREL Mirel")).isDir());
    // The variable belongs to the whole process, so later tests need the old value back. The
    // checks above are EXPECTs, which go on after a failure, so this line is still reached.
    qputenv("MIREL_HOME", antigo);
}

}  // namespace
