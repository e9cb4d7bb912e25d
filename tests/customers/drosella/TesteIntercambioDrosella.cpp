// The stock-movement exchange with the company system of the customer Drosella, on a real farm
// database: the export file compared byte for byte with one written here by hand, the marks, the
// mapping checks, the import of launches with its refusals, and the exchange and mapping windows
// offscreen. Each test works on a period of its own, so the marks one run leaves never reach another test.
#include "customers/drosella/IntercambioDrosella.h"
#include "customers/drosella/forms/TfcusDrosellaImportarExportar.h"
#include "customers/drosella/forms/TfcusDrosellaMapeamentos.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/text/Mensagem.h"
#include "support/RebanhoTeste.h"
#include "support/ValoresBanco.h"
#include "ui/controls/TvdBitBtn.h"
#include "ui/controls/TvdDate.h"
#include "ui/controls/TvdEdit.h"
#include "ui/controls/TvdLabel.h"
#include "ui/controls/TvdRadioGroup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QListWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The fixed moment handed to the export, so that the file can be compared to the last byte. It
// appears as 02042031 and 0905 in the header and the trailer and as 020431 in the file name; the
// 40 seconds appear in neither line.
const QDateTime kMomento(QDate(2031, 4, 2), QTime(9, 5, 40));

// Padding for the hand-written lines: the number of blanks stays readable in the source, and a
// line can be checked by adding up its widths.
QString esp(int n) { return QString(n, QLatin1Char(' ')); }

// Common base of the database tests. The farm database is built once per suite and shared by its
// tests, so rows, marks and codes written by one test are still there for the next. A test must
// therefore use dates and document numbers of its own, and put back each code it removes. Messages
// and the other members start afresh with every test, because gtest creates a new fixture object
// for each one.
class Drosella : public ::testing::Test {
protected:
    // Runs once for this suite and again for each derived fixture, since they inherit it. The
    // environment comes first because the herd is built on it. The UPDATEs count on their rows
    // being there: an UPDATE of a missing row changes nothing and raises no error, so
    // GaranteLinhasDrosella has to run before them.
    static void SetUpTestSuite() {
        amb = new TAmbienteTeste;
        r = new TRebanhoTeste(*amb, TRebanhoInicial::SoCadastros);
        GaranteLinhasDrosella(r->Conexao());
        // The position in this array plus one is the cdTipoMovimento: DES goes to 1, CON to 8, MOR
        // to 11. Reordering the list would give the movements other codes, and the mapping tests
        // below restore types 1 and 11 with the values set here.
        const char* tipos[] = {"DES", "TEN", "TSA", "REP", "VEN", "AEN", "ASA", "CON", "COM", "VIM", "MOR"};
        for (int i = 0; i < 11; ++i)
            r->Executa(QStringLiteral("UPDATE ecusTipoMovimentoDrosella SET CodigoIntegradora = '%1' WHERE cdTipoMovimento = %2")
                           .arg(QLatin1String(tipos[i]))
                           .arg(i + 1));
        // Everything the exchange checks gets a code here, so that a test can remove one and see
        // that one refused. Vaccine 88103 is left out on purpose: active and without a code, it
        // stops an export that has a launch of it, while the other exports still pass. 88104 also
        // has no code but is inactive, so the mapping list must skip it.
        for (const char* sql : {
                 "UPDATE emrEmpresa SET CodigoIntegradora = 'FIL01' WHERE cdEmpresa = 1",
                 "UPDATE emrEmpresa SET CodigoIntegradora = 'FIL02' WHERE cdEmpresa = 2",
                 "UPDATE ecusConfigDrosella SET CodigoIntegradora = 'PORCOS' WHERE cdConfig = 1",
                 "UPDATE ecusConfigDrosella SET CodigoIntegradora = '01' WHERE cdConfig = 2",
                 "INSERT INTO emrMaterial (cdMaterial, nmMaterial, flSituacao, CodigoIntegradora) VALUES (88001, 'RACAO', 'A', 'MAT001')",
                 "INSERT INTO emrVacina (cdVacina, nmVacina, unidadeConsumo, flSituacao, CodigoIntegradora) "
                 "VALUES (88101, 'VACINA A', 'Frasco', 'A', 'VAC001')",
                 "INSERT INTO emrVacina (cdVacina, nmVacina, unidadeConsumo, flSituacao, CodigoIntegradora) "
                 "VALUES (88102, 'VACINA B', 'ml', 'A', 'VAC002')",
                 "INSERT INTO emrVacina (cdVacina, nmVacina, unidadeConsumo, flSituacao) VALUES (88103, 'VACINA SEM CODIGO', 'Dose', 'A')",
                 "INSERT INTO emrVacina (cdVacina, nmVacina, unidadeConsumo, flSituacao) VALUES (88104, 'VACINA INATIVA', 'Dose', 'I')",
                 "INSERT INTO evdUsuario (cdUsuario, cdSistema, nmUsuario) VALUES (88, 10, 'JOAO DA SILVA CARDOSO')",
             })
            r->Executa(QString::fromUtf8(sql));
        // One lot name fits the ten positions of the line and the other does not, so the export
        // has to show both the padded and the cut form.
        r->InsereLoteComDatas(88301, QStringLiteral("L-01"), QStringLiteral("A"));
        r->InsereLoteComDatas(88302, QStringLiteral("LOTE COM NOME LONGO"), QStringLiteral("A"));
    }
    // The herd goes before the environment it was built on. The pointers return to null so that
    // the next suite starts from a clean state when it builds its own pair.
    static void TearDownTestSuite() {
        delete r;
        delete amb;
        r = nullptr;
        amb = nullptr;
    }
    // Each message the program would show is collected here and answered with 1, so no box waits
    // for a person. The list grows through the whole test, which is why tests that run more than
    // one operation clear it in between.
    void SetUp() override {
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 1;
        });
    }
    // The handler holds a pointer to this fixture object, which dies after the test; left
    // installed, it would write into a dead object at the next message.
    void TearDown() override { DefineRespostaMensagens(nullptr); }

    TvdConnection& c() { return r->Conexao(); }
    // Next free key: the highest one plus one, or 1 for an empty table. Nothing reserves it, so
    // the row has to be inserted before the next call, or both calls return the same number.
    int proximo(const QString& tabela, const QString& chave) {
        return ValorInteiro(c(), QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2").arg(chave, tabela));
    }
    // A launch of a material (tipo 'M') or vaccine ('V'); its key.
    int lancamento(QChar tipo, int produto, const QString& flTipo, double qt, const QDate& d, int lote = 0, int empresa = 1) {
        // The quantity goes in with the sign it is given, so a use or a sale must be passed
        // negative. Lot 0 means no lot and is stored as NULL. The export mark is not among the
        // columns, so a new launch counts as not yet exported.
        const bool vacina = tipo == QLatin1Char('V');
        const QString tabela = vacina ? QStringLiteral("emrLancamentoVacina") : QStringLiteral("emrLancamentoMaterial");
        const QString chave = vacina ? QStringLiteral("cdLancamentoVacina") : QStringLiteral("cdLancamentoMaterial");
        const int k = proximo(tabela, chave);
        // The first arg call fills %1 to %4 with table, key and column names; the following ones
        // take the lowest number still open, in this order: key, company, product, type and date,
        // quantity, lot. A new placeholder must be numbered to match its place in this chain.
        r->Executa(QStringLiteral("INSERT INTO %1 (%2, cdEmpresa, %3, flTipoLancamento, dtLancamento, %4, cdLote) "
                                  "VALUES (%5, %6, %7, '%8', '%9', %10, %11)")
                       .arg(tabela, chave, vacina ? QStringLiteral("cdVacina") : QStringLiteral("cdMaterial"),
                            vacina ? QStringLiteral("qtVacina") : QStringLiteral("qtMaterial"))
                       .arg(k)
                       .arg(empresa)
                       .arg(produto)
                       .arg(flTipo, d.toString(Qt::ISODate))
                       .arg(qt)
                       .arg(lote ? QString::number(lote) : QStringLiteral("NULL")));
        return k;
    }
    // Inserts an animal movement and returns its key. The sign of the quantity matters: with type
    // L, +4 is exported as TEN, -4 as TSA, and 0 is not sent.
    int movimento(const QString& tipo, int fase, int qt, const QDate& d, int lote = 0, const QString& tipoVenda = {}) {
        TMovimentoTeste m;
        m.tipo = tipo;
        m.fase = fase;
        m.quantidade = qt;
        m.data = d;
        m.lote = lote;
        m.tipoVenda = tipoVenda;
        return r->InsereMovimento(m);
    }
    // Returns the export mark as text. A null mark comes back as the word NULL, so a test can tell
    // a row that was not marked from one holding an empty string.
    QString marca(const QString& tabela, const QString& chave, int k) {
        return ValorTexto(c(), QStringLiteral("SELECT COALESCE(flExportadoIntegradora, 'NULL') FROM %1 WHERE %2 = %3").arg(tabela, chave).arg(k));
    }
    // Exports with the fixed user and moment, which makes header, trailer and file name
    // predictable. The callback does not open a window: it notes which mapping the export asked
    // for, or nothing at all when no list is given.
    TResultadoDrosella exporta(const QDate& inicio, const QDate& fim, bool apenasNaoExportados, const QString& pasta,
                               QList<int>* mapeamentos = nullptr) {
        TParametrosExportacaoDrosella p;
        p.inicio = inicio;
        p.fim = fim;
        p.apenasNaoExportados = apenasNaoExportados;
        p.pasta = pasta;
        p.cdUsuario = QStringLiteral("88");
        p.momento = kMomento;
        return ExportaDrosella(c(), p, [mapeamentos](int tipo) {
            if (mapeamentos) *mapeamentos << tipo;
        });
    }
    // Builds the expected file contents: one Latin-1 byte per character and CR LF after each line,
    // the last one included. With a multi-byte encoding an accented letter would shift the fields
    // after it.
    static QByteArray bytes(const QStringList& linhas) {
        QByteArray b;
        for (const QString& l : linhas) b += l.toLatin1() + "\r\n";
        return b;
    }
    // A file that cannot be opened reads as empty, so a comparison with expected lines fails
    // instead of passing unnoticed.
    static QByteArray le(const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Inline statics, shared by this class and the fixtures derived from it; they hold null
    // between suites.
    static inline TAmbienteTeste* amb = nullptr;
    static inline TRebanhoTeste* r = nullptr;
    QStringList mensagens;
};

// ---- the lines ---------------------------------------------------------------------------------

TEST(DrosellaLinhas, CadaCampoOcupaSuaPosicao) {
    // Needs no database, so it is a plain TEST. The name of the line is kept only to be printed
    // when a check fails.
    struct Caso {
        const char* linha;
        const std::vector<TCampoDrosella>* campos;
    };
    for (const Caso& caso : {Caso{"cabeçalho", &CamposCabecalhoDrosella()}, Caso{"item", &CamposItemDrosella()},
                             Caso{"trailer", &CamposTrailerDrosella()}}) {
        // Walks the field table from position 1: each field must begin exactly where the one
        // before it ended, and the last must end at the full line width. A gap or an overlap shows
        // up at the first field out of place, and a wrong total at the end.
        int proxima = 1;
        for (const TCampoDrosella& f : *caso.campos) {
            EXPECT_EQ(f.inicio, proxima) << caso.linha << " " << f.nome;
            proxima = f.inicio + f.largura;
        }
        EXPECT_EQ(proxima - 1, kLarguraLinhaDrosella) << caso.linha;
    }

    // Each value is chosen to need some treatment: blanks around the branch are removed before
    // padding to 8, -12.5 becomes 12500 thousandths without its sign, the lot is cut to 10
    // characters and the date is written day, month, year.
    TItemDrosella i;
    i.filial = QStringLiteral("  FIL01 ");
    i.armazem = QStringLiteral("01");
    i.tipoMovimento = QStringLiteral("CON");
    i.produto = QStringLiteral("MAT001");
    i.unidade = QStringLiteral("UN");
    i.quantidade = -12.5;
    i.lote = QStringLiteral("LOTE COM NOME LONGO");
    i.data = QDate(2031, 3, 5);
    const QString linha = LinhaItemDrosella(i);
    // An assert, because on a line of another length the positions compared below would mean
    // nothing.
    ASSERT_EQ(linha.size(), 75);
    // positions as the company system reads them (from 1)
    const struct {
        // Starts count from 1 and mid counts from 0, hence the minus one in the loop. The ten
        // widths add up to 75, so the whole line is covered.
        int inicio, largura;
        const char* esperado;
    } posicoes[] = {{1, 1, "I"},          {2, 8, "FIL01   "},          {10, 2, "01"},         {12, 3, "CON"},
                    {15, 15, "MAT001         "}, {30, 2, "UN"},        {32, 14, "00000000012500"}, {46, 10, "LOTE COM N"},
                    {56, 8, "05032031"},   {64, 12, "            "}};
    for (const auto& p : posicoes) EXPECT_EQ(linha.mid(p.inicio - 1, p.largura), QString::fromLatin1(p.esperado)) << p.inicio;
}

TEST(DrosellaLinhas, QuantidadesEUnidades) {
    // Quantities are written in thousandths, rounded and without sign: 1234.5678 gives 1234567.8
    // and so 1234568, and 0.001 is the smallest step that still shows.
    const struct {
        double qt;
        const char* esperado;
    } quantidades[] = {{12.5, "00000000012500"}, {-3, "00000000003000"}, {0.001, "00000000000001"}, {1234.5678, "00000001234568"},
                       {0, "00000000000000"}};
    for (const auto& q : quantidades) {
        TItemDrosella i;
        i.quantidade = q.qt;
        // Index 31 is position 32 of the line, where the 14 digits of the quantity begin.
        EXPECT_EQ(LinhaItemDrosella(i).mid(31, 14), QString::fromLatin1(q.esperado)) << q.qt;
    }
    // Known names are recognised whatever their case and with blanks after them. A unit outside
    // the list passes as it is: ml stays in lower case.
    const struct {
        const char* unidade;
        const char* esperado;
    } unidades[] = {{"Frasco", "FR"}, {"FRASCO", "FR"}, {"frasco ", "FR"}, {"Dose", "DS"}, {"grama", "GR"}, {"Unidade", "UN"}, {"ml", "ml"}};
    for (const auto& u : unidades) EXPECT_EQ(UnidadeVacinaDrosella(QString::fromLatin1(u.unidade)), QString::fromLatin1(u.esperado));
    // a user name longer than its field is cut, the line keeps 75 positions
    const QString trailer = LinhaTrailerDrosella(kMomento, QStringLiteral("JOAO DA SILVA CARDOSO"));
    // The widths are 1 for the R, 8 for the date, 4 for the time, 15 for the name and 47 blanks,
    // 75 in all.
    EXPECT_EQ(trailer, QStringLiteral("R020420310905JOAO DA SILVA C") + esp(47));
}

TEST(DrosellaLinhas, ArquivoSoDentroDaPastaEscolhida) {
    QTemporaryDir pasta;
    QFile(pasta.filePath(QStringLiteral("a.txt"))).open(QIODevice::WriteOnly);
    // A plain name gives its absolute path inside the folder. Names that climb out, enter a
    // subfolder, are empty or are absolute give an empty path, which the caller has to take as a
    // refusal.
    EXPECT_EQ(ArquivoNaPastaDrosella(pasta.path(), QStringLiteral("a.txt")), QDir(pasta.path()).absoluteFilePath(QStringLiteral("a.txt")));
    for (const char* nome : {"../a.txt", "sub/a.txt", "..", "", "/etc/passwd"})
        EXPECT_TRUE(ArquivoNaPastaDrosella(pasta.path(), QString::fromLatin1(nome)).isEmpty()) << nome;
    // The slashes at the end of the folder collapse into one, and the date enters the name as two
    // digits each for day, month and year.
    EXPECT_EQ(NomeArquivoExportacaoDrosella(QStringLiteral("/tmp/x//"), QDate(2031, 4, 2)), QStringLiteral("/tmp/x/ExportarProtheus020431.txt"));
}

// ---- the export --------------------------------------------------------------------------------

TEST_F(Drosella, ExportaOPeriodoComoOArquivoEscritoAMaoEMarcaOQueEnviou) {
    // The rows cover what is sent and what is left out. Purchases (C), initial stock (S), the
    // launch one day after the end, the transfer of zero animals, the sale of kind T and the type
    // O movement in phase 1 must stay out. That leaves two materials, two vaccines and five
    // movements: nine items.
    const QDate d1(2031, 3, 1), d2(2031, 3, 31);
    const int m1 = lancamento('M', 88001, "U", -12.5, QDate(2031, 3, 5), 88301);
    // A launch of type 1 with a positive quantity in company 2: it must go out as AEN under that
    // company's own code, FIL02.
    const int m2 = lancamento('M', 88001, "1", 2, QDate(2031, 3, 6), 0, 2);
    const int m3 = lancamento('M', 88001, "C", 7, QDate(2031, 3, 6));
    const int m4 = lancamento('M', 88001, "S", 5, QDate(2031, 3, 1));
    const int mFora = lancamento('M', 88001, "U", -1, QDate(2031, 4, 1));
    // This launch uses the lot with the long name, so the file must show it cut to LOTE COM N.
    const int v1 = lancamento('V', 88101, "U", -3, QDate(2031, 3, 7), 88302);
    const int v2 = lancamento('V', 88102, "V", -1.25, QDate(2031, 3, 8));
    const int a1 = movimento("O", 3, -3, QDate(2031, 3, 10), 88301);
    // The two sides of a transfer on the same day and lot: the positive one becomes TEN and the
    // negative one TSA, both written as 4000 thousandths.
    const int a2 = movimento("L", 4, 4, QDate(2031, 3, 11), 88301);
    const int a3 = movimento("L", 4, -4, QDate(2031, 3, 11), 88301);
    const int a4 = movimento("L", 4, 0, QDate(2031, 3, 11), 88301);
    const int a5 = movimento("V", 5, -10, QDate(2031, 3, 12), 88301, "D");
    const int a6 = movimento("V", 5, -2, QDate(2031, 3, 12), 88301, "T");
    const int a7 = movimento("D", 2, -9, QDate(2031, 3, 13));
    const int a8 = movimento("O", 1, -1, QDate(2031, 3, 13));

    // The order is part of the format under test: materials first, then vaccines, then animal
    // movements. Materials go out with the unit UN and animals with CB under the code PORCOS,
    // while vaccines take the unit from their own record. Launches without a lot leave ten blanks
    // in its place.
    const QStringList itens = {
        "IFIL01   01CONMAT001         UN00000000012500L-01      05032031" + esp(12),
        "IFIL02   01AENMAT001         UN00000000002000" + esp(10) + "06032031" + esp(12),
        "IFIL01   01CONVAC001         FR00000000003000LOTE COM N07032031" + esp(12),
        "IFIL01   01VENVAC002         ml00000000001250" + esp(10) + "08032031" + esp(12),
        "IFIL01   01MORPORCOS         CB00000000003000L-01      10032031" + esp(12),
        "IFIL01   01TENPORCOS         CB00000000004000L-01      11032031" + esp(12),
        "IFIL01   01TSAPORCOS         CB00000000004000L-01      11032031" + esp(12),
        "IFIL01   01VENPORCOS         CB00000000010000L-01      12032031" + esp(12),
        "IFIL01   01DESPORCOS         CB00000000009000" + esp(10) + "13032031" + esp(12),
    };
    // The ten digits after the time end in 9, the number of item lines. Adding or removing an item
    // above means changing this number too.
    QStringList esperado = {"CDROSELLA0204203109050000000009MIRELVANDORPROTHEUS" + esp(25)};
    esperado += itens;
    esperado << "R020420310905JOAO DA SILVA C" + esp(47);
    // Checks the hand-written lines themselves, so a miscounted blank is reported here and not as
    // a difference in the exported file.
    for (const QString& l : esperado) ASSERT_EQ(l.size(), 75) << l.toStdString();

    QTemporaryDir pasta;
    const TResultadoDrosella r1 = exporta(d1, d2, true, pasta.path());
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Exportação Finalizada com sucesso!")});
    // Without a finished export there is no file to read, so the test stops here.
    ASSERT_EQ(r1.fim, TFimDrosella::Concluido);
    EXPECT_EQ(r1.arquivo, pasta.path() + QStringLiteral("/ExportarProtheus020431.txt"));
    EXPECT_EQ(le(r1.arquivo), bytes(esperado));

    const QString lm = QStringLiteral("emrLancamentoMaterial"), km = QStringLiteral("cdLancamentoMaterial");
    const QString lv = QStringLiteral("emrLancamentoVacina"), kv = QStringLiteral("cdLancamentoVacina");
    const QString ma = QStringLiteral("emrMovAnimais"), ka = QStringLiteral("cdMovAnimais");
    // A launch is marked only when it went into the file. The ones left out keep a null mark,
    // including those inside the period whose type or quantity is not exported.
    for (int k : {m1, m2}) EXPECT_EQ(marca(lm, km, k), "S") << k;
    for (int k : {m3, m4, mFora}) EXPECT_EQ(marca(lm, km, k), "NULL") << k;
    for (int k : {v1, v2}) EXPECT_EQ(marca(lv, kv, k), "S") << k;
    for (int k : {a1, a2, a3, a5, a7}) EXPECT_EQ(marca(ma, ka, k), "S") << k;
    for (int k : {a4, a6, a8}) EXPECT_EQ(marca(ma, ka, k), "NULL") << k;

    // "Apenas não exportados" again: nothing left to send, no file
    mensagens.clear();
    // A second, empty folder, so that the file of the first export cannot be taken for a new one.
    QTemporaryDir segunda;
    EXPECT_EQ(exporta(d1, d2, true, segunda.path()).fim, TFimDrosella::SemDados);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Não há dados a serem exportados, para o período solicitados.")});
    EXPECT_TRUE(QDir(segunda.path()).entryList(QDir::Files).isEmpty());

    // "Todos" twice: the same items both times
    for (int vez = 0; vez < 2; ++vez) {
        // With the filter off the marks made above are ignored, and exporting once more does not
        // change the result: the nine lines come back byte for byte on both passes.
        mensagens.clear();
        QTemporaryDir todos;
        const TResultadoDrosella rt = exporta(d1, d2, false, todos.path());
        EXPECT_EQ(mensagens, QStringList{QStringLiteral("Exportação Finalizada com sucesso!")}) << vez;
        EXPECT_EQ(le(rt.arquivo), bytes(esperado)) << vez;
    }
}

TEST_F(Drosella, PeriodoSoDeComprasEEstoqueInicialNaoGeraArquivo) {
    // A period with launches can still have nothing to send. It must end like an empty one,
    // without a file, and leave these two rows unmarked so that no trace of a sending remains.
    const int compra = lancamento('M', 88001, "C", 10, QDate(2032, 1, 10));
    const int inicial = lancamento('V', 88101, "S", 4, QDate(2032, 1, 11));
    QTemporaryDir pasta;
    EXPECT_EQ(exporta(QDate(2032, 1, 1), QDate(2032, 1, 31), true, pasta.path()).fim, TFimDrosella::SemDados);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Não há dados a serem exportados, para o período solicitados.")});
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(marca(QStringLiteral("emrLancamentoMaterial"), QStringLiteral("cdLancamentoMaterial"), compra), "NULL");
    EXPECT_EQ(marca(QStringLiteral("emrLancamentoVacina"), QStringLiteral("cdLancamentoVacina"), inicial), "NULL");
}

TEST_F(Drosella, VacinaSemMapeamentoAbreOMapeamentoDasVacinasSemCodigoENaoExporta) {
    // The material beside it is fully mapped. It shows that one vaccine without a code stops the
    // whole export: no file is written and the material is not marked either.
    const int v = lancamento('V', 88103, "U", -1, QDate(2033, 4, 5));
    const int m = lancamento('M', 88001, "U", -1, QDate(2033, 4, 5));
    QTemporaryDir pasta;
    QList<int> abertos;
    std::vector<TLinhaMapeamentoDrosella> listadas;
    // Filled in here instead of through exporta, because the callback has to query the list at the
    // moment the export asks for the mapping.
    TParametrosExportacaoDrosella p;
    p.inicio = QDate(2033, 4, 1);
    p.fim = QDate(2033, 4, 30);
    p.pasta = pasta.path();
    p.momento = kMomento;
    // The callback reads the list but types no code, as if the user had closed the window without
    // filling anything in.
    const TResultadoDrosella res = ExportaDrosella(c(), p, [&](int tipo) {
        abertos << tipo;
        listadas = LinhasMapeamentoDrosella(c(), tipo, true);
    });
    EXPECT_EQ(res.fim, TFimDrosella::SemMapeamento);
    EXPECT_EQ(abertos, QList<int>{mdVacina});
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Havia vacinas/medicamento sem mapeamento.\r\n A exportação será finalizada.")});
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(marca(QStringLiteral("emrLancamentoVacina"), QStringLiteral("cdLancamentoVacina"), v), "NULL");
    EXPECT_EQ(marca(QStringLiteral("emrLancamentoMaterial"), QStringLiteral("cdLancamentoMaterial"), m), "NULL");
    // only active vaccines without a code
    QStringList codigos;
    // The database is shared, so the test looks for particular vaccines instead of a fixed count:
    // 88103 has to be listed, 88104 is inactive and 88101 already has a code.
    for (const auto& l : listadas) {
        codigos << l.codigo;
        EXPECT_TRUE(l.codigoIntegradora.isEmpty()) << l.nome.toStdString();
    }
    EXPECT_TRUE(codigos.contains(QStringLiteral("88103")));
    EXPECT_FALSE(codigos.contains(QStringLiteral("88104")));
    EXPECT_FALSE(codigos.contains(QStringLiteral("88101")));
    // the code typed there is kept, and the next export sends the launch
    GravaMapeamentoDrosella(c(), mdVacina, QStringLiteral("88103"), QStringLiteral(" VAC003 "));
    mensagens.clear();
    // The code was given with blanks around it and the line must show it without them. The unit
    // Dose goes out as DS and -1 as 1000 thousandths. From here on 88103 keeps its code in the
    // shared database.
    const TResultadoDrosella outra = exporta(p.inicio, p.fim, true, pasta.path());
    EXPECT_EQ(outra.fim, TFimDrosella::Concluido);
    EXPECT_TRUE(le(outra.arquivo).contains("IFIL01   01CONVAC003         DS00000000001000"));
    EXPECT_EQ(marca(QStringLiteral("emrLancamentoVacina"), QStringLiteral("cdLancamentoVacina"), v), "S");
}

TEST_F(Drosella, CadaVerificacaoSemMapeamentoParaAExportacaoNaOrdem) {
    // Each case removes one code, by blanks, NULL or an empty string, and all three forms must
    // count as unmapped. The second statement puts the fixture's value back.
    const struct {
        const char* desfaz;
        const char* refaz;
        int tipo;
        const char* mensagem;
    } casos[] = {
        {"UPDATE emrEmpresa SET CodigoIntegradora = '  ' WHERE cdEmpresa = 2", "UPDATE emrEmpresa SET CodigoIntegradora = 'FIL02' WHERE cdEmpresa = 2",
         mdFilial, "As Filiais estavam sem mapeamento.\r\n A exportação será finalizada."},
        {"UPDATE ecusConfigDrosella SET CodigoIntegradora = NULL WHERE cdConfig = 2",
         "UPDATE ecusConfigDrosella SET CodigoIntegradora = '01' WHERE cdConfig = 2", mdArmazem,
         "O armazem esta(va) sem mapeamento.\r\n A exportação será finalizada."},
        {"UPDATE ecusConfigDrosella SET CodigoIntegradora = '' WHERE cdConfig = 1",
         "UPDATE ecusConfigDrosella SET CodigoIntegradora = 'PORCOS' WHERE cdConfig = 1", mdAnimais,
         "O animal esta(va) sem mapeamento.\r\n A exportação será finalizada."},
        {"UPDATE ecusTipoMovimentoDrosella SET CodigoIntegradora = NULL WHERE cdTipoMovimento = 11",
         "UPDATE ecusTipoMovimentoDrosella SET CodigoIntegradora = 'MOR' WHERE cdTipoMovimento = 11", mdTipoMovimento,
         "Havia Tipo de Movimentos sem mapeamento.\r\n A exportação será finalizada."},
    };
    for (const auto& caso : casos) {
        r->Executa(QString::fromLatin1(caso.desfaz));
        mensagens.clear();
        QList<int> abertos;
        QTemporaryDir pasta;
        // No test puts launches in January 1990. Getting SemMapeamento here and not SemDados shows
        // that these checks come before the search for launches.
        const TResultadoDrosella res = exporta(QDate(1990, 1, 1), QDate(1990, 1, 31), true, pasta.path(), &abertos);
        // Restored before the checks, so that the next case starts with a single code missing and
        // the export asks for exactly one mapping.
        r->Executa(QString::fromLatin1(caso.refaz));
        EXPECT_EQ(res.fim, TFimDrosella::SemMapeamento) << caso.mensagem;
        EXPECT_EQ(abertos, QList<int>{caso.tipo}) << caso.mensagem;
        EXPECT_EQ(mensagens, QStringList{QString::fromUtf8(caso.mensagem)});
    }
    // the movement types are listed whole, also when only unmapped rows are asked for
    EXPECT_EQ(LinhasMapeamentoDrosella(c(), mdTipoMovimento, true).size(), 11u);
    // With the codes restored no branch is left to map, so the filtered list is empty.
    EXPECT_TRUE(LinhasMapeamentoDrosella(c(), mdFilial, true).empty());
}

// ---- the import --------------------------------------------------------------------------------

struct TLinhaTeste {
    // The tests fill this struct by position, in the order branch, document, type, product,
    // quantity, date. All of them are strings, so swapping two members would still compile and put
    // the values into the wrong fields.
    QString filial = QStringLiteral("FIL01");
    QString documento;
    QString tipo;
    QString produto;
    QString quantidade;
    QString data;
    // Builds an item line in the import layout, which differs from the exported one: a document
    // number of 9 positions follows the warehouse and there is no lot. Quantity and date go in
    // without padding, so they must be given with 14 and 8 characters, or the fields after them
    // shift.
    QString Texto() const {
        return QStringLiteral("I") + CampoDrosella(filial, 8) + QStringLiteral("01") + CampoDrosella(documento, 9) + CampoDrosella(tipo, 3) +
               CampoDrosella(produto, 15) + QStringLiteral("UN") + quantidade + data + QStringLiteral("P") + CampoDrosella(QString(), 10);
    }
};
// The two system names stand in the opposite order from the exported header. The count is zero
// although the files built below carry items, and the import still accepts them.
const QString kCabecalho = QStringLiteral("CDROSELLA02042032101500000000") + esp(2) + QStringLiteral("PROTHEUSMIRELVANDOR") + esp(25);
const QString kTrailer = QStringLiteral("R020420321015PROTHEUS") + esp(54);

class DrosellaImporta : public Drosella {
protected:
    // Each call writes a new file, numbered by the counter, so one test can import several. The
    // file is closed when f goes out of scope, so its contents are on disk before the caller uses
    // the path.
    QString arquivo(const QStringList& linhas) {
        const QString caminho = pasta.filePath(QStringLiteral("retorno%1.txt").arg(++m_arquivos));
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(bytes(linhas));
        return caminho;
    }
    // Counts the launches of a document in both tables, found by the note the import leaves in
    // deObsAcerto. The outer SELECT reads RDB$DATABASE because that Firebird table has exactly one
    // row, so the sum comes back once.
    int importados(const QString& documento) {
        const QString origem = QStringLiteral("'Importado Protheus doc. ") + documento + QLatin1Char('\'');
        return ValorInteiro(c(), QStringLiteral("SELECT (SELECT COUNT(*) FROM emrLancamentoVacina WHERE deObsAcerto = %1) + "
                                                "(SELECT COUNT(*) FROM emrLancamentoMaterial WHERE deObsAcerto = %1) FROM RDB$DATABASE")
                                     .arg(origem));
    }
    QTemporaryDir pasta;
    int m_arquivos = 0;
};

TEST_F(DrosellaImporta, DoisItensGravamDoisLancamentosEONovoEnvioEhRecusado) {
    // Thousandths again, now read back: 00000000002500 is 2.5 and 00000000012000 is 12. The type
    // decides the sign: CON becomes a use (U) of -2.5, COM a purchase (C) of +12.
    const TLinhaTeste vacina{QStringLiteral("FIL01"), QStringLiteral("000012345"), QStringLiteral("CON"), QStringLiteral("VAC001"),
                             QStringLiteral("00000000002500"), QStringLiteral("10042032")};
    const TLinhaTeste material{QStringLiteral("FIL02"), QStringLiteral("000012346"), QStringLiteral("COM"), QStringLiteral("MAT001"),
                               QStringLiteral("00000000012000"), QStringLiteral("11042032")};
    const QString caminho = arquivo({kCabecalho, vacina.Texto(), material.Texto(), kTrailer});
    const TResultadoDrosella res = ImportaDrosella(c(), caminho);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Importação Finalizada com sucesso!")});
    EXPECT_EQ(res.itens, 2);
    QSqlQuery v = c().Executa(QStringLiteral("SELECT cdEmpresa, cdVacina, flTipoLancamento, qtVacina, dtLancamento FROM emrLancamentoVacina "
                                             "WHERE deObsAcerto = 'Importado Protheus doc. 000012345'"));
    // An assert, since the values below can be read only from a row that exists. The later next()
    // returning false shows that the document produced a single launch.
    ASSERT_TRUE(v.next());
    EXPECT_EQ(v.value(0).toInt(), 1);
    EXPECT_EQ(v.value(1).toInt(), 88101);
    EXPECT_EQ(v.value(2).toString(), "U");
    // a use leaves the stock: negative, as the program's own launches
    EXPECT_DOUBLE_EQ(v.value(3).toDouble(), -2.5);
    EXPECT_EQ(v.value(4).toDate(), QDate(2032, 4, 10));
    EXPECT_FALSE(v.next());
    QSqlQuery m = c().Executa(QStringLiteral("SELECT cdEmpresa, cdMaterial, flTipoLancamento, qtMaterial, dtLancamento FROM emrLancamentoMaterial "
                                             "WHERE deObsAcerto = 'Importado Protheus doc. 000012346'"));
    ASSERT_TRUE(m.next());
    EXPECT_EQ(m.value(0).toInt(), 2);
    EXPECT_EQ(m.value(1).toInt(), 88001);
    EXPECT_EQ(m.value(2).toString(), "C");
    EXPECT_DOUBLE_EQ(m.value(3).toDouble(), 12.0);
    EXPECT_EQ(m.value(4).toDate(), QDate(2032, 4, 11));
    EXPECT_FALSE(m.next());
    // the staging rows keep the lines as read
    EXPECT_EQ(ValorTexto(c(), QStringLiteral("SELECT Quantidade || '|' || DataMovimentacao || '|' || TipoMovimentoMirel || '|' || FilialMirel "
                                             "FROM ecusImportarExportarDrosella WHERE Documento = '000012346'")),
              QStringLiteral("00000000012,000|11/04/2032|C|2"));

    // the same file again writes nothing and says which line was already imported
    mensagens.clear();
    EXPECT_EQ(ImportaDrosella(c(), caminho).fim, TFimDrosella::Erro);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Falha na importação.\r\nLinha 2: o lançamento do documento \"000012345\" já foi "
                                                    "importado.\r\n A importação será finalizada.")});
    EXPECT_EQ(importados(QStringLiteral("000012345")), 1);
    EXPECT_EQ(importados(QStringLiteral("000012346")), 1);
}

TEST_F(DrosellaImporta, ArquivoForaDoPadraoNaoGravaNada) {
    const TLinhaTeste item{QStringLiteral("FIL01"), QStringLiteral("000020001"), QStringLiteral("CON"), QStringLiteral("VAC001"),
                           QStringLiteral("00000000001000"), QStringLiteral("12042032")};
    // Both altered headers keep the width of every field, the second with a blank in place of the
    // missing letter, so the refusal can come only from the name that differs.
    const QString outroRemetente = QStringLiteral("CDROSELLA02042032101500000000") + esp(2) + QStringLiteral("PROTHEUSOUTROSISTEM") + esp(25);
    const QString outraEmpresa = QStringLiteral("CDROSELA 02042032101500000000") + esp(2) + QStringLiteral("PROTHEUSMIRELVANDOR") + esp(25);
    const struct {
        const char* caso;
        QStringList linhas;
    } casos[] = {
        {"outro remetente", {outroRemetente, item.Texto(), kTrailer}},
        {"outra empresa", {outraEmpresa, item.Texto(), kTrailer}},
        {"sem trailer", {kCabecalho, item.Texto(), item.Texto()}},
        {"só cabeçalho e trailer", {kCabecalho, kTrailer}},
    };
    // The item is a valid one in the three cases that carry it, so the refusal comes from the
    // frame of the file: the header, the closing line or the number of lines. The count after the
    // loop shows that none of them left a launch.
    for (const auto& caso : casos) {
        mensagens.clear();
        EXPECT_EQ(ImportaDrosella(c(), arquivo(caso.linhas)).fim, TFimDrosella::ForaDoPadrao) << caso.caso;
        EXPECT_EQ(mensagens, QStringList{QStringLiteral("Arquivo fora do padrão.\r\n A importação será finalizada.")}) << caso.caso;
    }
    EXPECT_EQ(importados(QStringLiteral("000020001")), 0);
    mensagens.clear();
    // A path that does not exist has a result and a message of its own, apart from a file with
    // wrong contents.
    EXPECT_EQ(ImportaDrosella(c(), pasta.filePath(QStringLiteral("nao-existe.txt"))).fim, TFimDrosella::SemArquivo);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Arquivo não selecionado ou inexistente.")});
    // a header, a trailer and no item line: nothing written, no success
    mensagens.clear();
    // Three lines pass the check of the frame, but the middle one does not begin with I. The
    // result is SemDados, and no message is shown for it.
    EXPECT_EQ(ImportaDrosella(c(), arquivo({kCabecalho, QStringLiteral("X") + esp(74), kTrailer})).fim, TFimDrosella::SemDados);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(" | ").toStdString();
}

TEST_F(DrosellaImporta, LinhaRecusadaParaTudoENomeiaALinha) {
    const TLinhaTeste boa{QStringLiteral("FIL01"), QStringLiteral("000030001"), QStringLiteral("CON"), QStringLiteral("VAC001"),
                          QStringLiteral("00000000001000"), QStringLiteral("12042032")};
    // Starts from the same item and lets the case change one field, so the reason in the message
    // can come only from that field.
    const auto com = [&](auto muda) {
        TLinhaTeste l{QStringLiteral("FIL01"), QStringLiteral("000030002"), QStringLiteral("ASA"), QStringLiteral("MAT001"),
                      QStringLiteral("00000000001000"), QStringLiteral("12042032")};
        muda(l);
        return l.Texto();
    };
    // DES has a code in the mapping and is refused all the same, because not every mapped type can
    // be imported. The bad quantity and the bad date keep their 14 and 8 characters, so the other
    // fields stay in place; 31022032 has the right form but is no day of the calendar.
    const struct {
        QString linha;
        const char* motivo;
    } casos[] = {
        {com([](TLinhaTeste& l) { l.produto = QStringLiteral("XYZ"); }), "o produto \"XYZ\" não tem mapeamento."},
        {com([](TLinhaTeste& l) { l.filial = QStringLiteral("FIL99"); }), "a filial \"FIL99\" não tem mapeamento."},
        {com([](TLinhaTeste& l) { l.tipo = QStringLiteral("DES"); }), "o tipo de movimento \"DES\" não tem mapeamento para importação."},
        {com([](TLinhaTeste& l) { l.quantidade = QStringLiteral("0000000001A500"); }), "a quantidade \"0000000001A500\" não é válida."},
        {com([](TLinhaTeste& l) { l.data = QStringLiteral("31022032"); }), "a data \"31022032\" não é válida."},
    };
    for (const auto& caso : casos) {
        mensagens.clear();
        EXPECT_EQ(ImportaDrosella(c(), arquivo({kCabecalho, boa.Texto(), caso.linha, kTrailer})).fim, TFimDrosella::Erro) << caso.motivo;
        EXPECT_EQ(mensagens, QStringList{QStringLiteral("Falha na importação.\r\nLinha 3: ") + QString::fromUtf8(caso.motivo) +
                                         QStringLiteral("\r\n A importação será finalizada.")});
    }
    EXPECT_EQ(importados(QStringLiteral("000030001")), 0);
    EXPECT_EQ(importados(QStringLiteral("000030002")), 0);
}

TEST_F(DrosellaImporta, FiliaisETiposSemMapeamentoParamAImportacao) {
    const TLinhaTeste item{QStringLiteral("FIL01"), QStringLiteral("000050001"), QStringLiteral("CON"), QStringLiteral("VAC001"),
                           QStringLiteral("00000000001000"), QStringLiteral("14042032")};
    // The item uses FIL01 and CON, while the codes removed belong to company 2 and to type 1
    // (DES). The import must stop even so: the check looks at the whole mapping and not just at
    // the codes found in the file.
    const struct {
        const char* desfaz;
        const char* refaz;
        int tipo;
        const char* mensagem;
    } casos[] = {
        {"UPDATE emrEmpresa SET CodigoIntegradora = NULL WHERE cdEmpresa = 2", "UPDATE emrEmpresa SET CodigoIntegradora = 'FIL02' WHERE cdEmpresa = 2",
         mdFilial, "As Filiais estavam sem mapeamento.\r\n A importação será finalizada."},
        {"UPDATE ecusTipoMovimentoDrosella SET CodigoIntegradora = ' ' WHERE cdTipoMovimento = 1",
         "UPDATE ecusTipoMovimentoDrosella SET CodigoIntegradora = 'DES' WHERE cdTipoMovimento = 1", mdTipoMovimento,
         "Havia Tipo de Movimentos sem mapeamento.\r\n A importação será finalizada."},
    };
    const QString caminho = arquivo({kCabecalho, item.Texto(), kTrailer});
    for (const auto& caso : casos) {
        // Removed and restored around the import, before the checks, so the second case does not
        // meet the fault of the first.
        r->Executa(QString::fromLatin1(caso.desfaz));
        mensagens.clear();
        QList<int> abertos;
        const TResultadoDrosella res = ImportaDrosella(c(), caminho, [&](int tipo) { abertos << tipo; });
        r->Executa(QString::fromLatin1(caso.refaz));
        EXPECT_EQ(res.fim, TFimDrosella::SemMapeamento) << caso.mensagem;
        EXPECT_EQ(abertos, QList<int>{caso.tipo}) << caso.mensagem;
        EXPECT_EQ(mensagens, QStringList{QString::fromUtf8(caso.mensagem)});
    }
    EXPECT_EQ(importados(QStringLiteral("000050001")), 0);
}

TEST_F(DrosellaImporta, FalhaNoSegundoLancamentoNaoGuardaNenhum) {
    // Makes the database itself refuse a launch, after the program's own checks have passed. The
    // exception must exist before the trigger that names it, and for the same reason it is dropped
    // after the trigger.
    r->Executa(QStringLiteral("CREATE EXCEPTION E_TESTE_DROSELLA 'recusado pelo teste'"));
    r->Executa(QStringLiteral("CREATE TRIGGER TESTE_DROSELLA FOR emrLancamentoMaterial BEFORE INSERT AS BEGIN "
                              "IF (NEW.qtMaterial = 777) THEN EXCEPTION E_TESTE_DROSELLA; END"));
    const TLinhaTeste primeira{QStringLiteral("FIL01"), QStringLiteral("000040001"), QStringLiteral("CON"), QStringLiteral("VAC002"),
                               QStringLiteral("00000000001000"), QStringLiteral("13042032")};
    const TLinhaTeste segunda{QStringLiteral("FIL01"), QStringLiteral("000040002"), QStringLiteral("COM"), QStringLiteral("MAT001"),
                              QStringLiteral("00000000777000"), QStringLiteral("13042032")};
    const TResultadoDrosella res = ImportaDrosella(c(), arquivo({kCabecalho, primeira.Texto(), segunda.Texto(), kTrailer}));
    // Dropped before the checks: the assert below can leave the test early, and the trigger would
    // then stay in the database shared by the suite.
    r->Executa(QStringLiteral("DROP TRIGGER TESTE_DROSELLA"));
    r->Executa(QStringLiteral("DROP EXCEPTION E_TESTE_DROSELLA"));
    EXPECT_EQ(res.fim, TFimDrosella::Erro);
    ASSERT_EQ(mensagens.size(), 1);
    // The error of the database reaches the user inside the usual message, with the number of the
    // line that caused it.
    EXPECT_TRUE(mensagens[0].startsWith(QStringLiteral("Falha na importação.\r\nLinha 3: "))) << mensagens[0].toStdString();
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral("recusado pelo teste"))) << mensagens[0].toStdString();
    EXPECT_EQ(importados(QStringLiteral("000040001")), 0);
    EXPECT_EQ(importados(QStringLiteral("000040002")), 0);
    // The staging rows must be gone as well, and not only the launches.
    EXPECT_EQ(ValorInteiro(c(), QStringLiteral("SELECT COUNT(*) FROM ecusImportarExportarDrosella WHERE Documento = '000040001'")), 0);
}

}  // namespace

// ---- the windows -------------------------------------------------------------------------------

namespace {

class JanelasDrosella : public Drosella {
protected:
    // the windows work on the program's connection and farm
    void SetUp() override {
        // The base installs the message handler first. The global application object is copied
        // before it is changed, and then points to company 1 and to the test connection, where the
        // windows look for them.
        Drosella::SetUp();
        salvo = vdAplicacao;
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        vdAplicacao.SetADOConnection(&c());
    }
    void TearDown() override {
        // The hook is static and outlives the window, so it is cleared by hand. The application
        // object is put back before the suite deletes the database, or it would keep a pointer to
        // a connection that no longer exists.
        TfcusDrosellaImportarExportar::OnExecutaMapeamento = nullptr;
        vdAplicacao = salvo;
        Drosella::TearDown();
    }
    TvdAplicacao salvo;
    // Creates the window, shows it and lets the pending events run, so that a test sees the
    // visible pages and enabled buttons as a user would. The caller owns the window, which closes
    // when the pointer goes out of scope.
    std::unique_ptr<TfcusDrosellaImportarExportar> abre() {
        auto f = std::make_unique<TfcusDrosellaImportarExportar>();
        f->GaranteCriacao();
        f->show();
        QApplication::processEvents();
        return f;
    }
};

TEST_F(JanelasDrosella, AbreNaImportacaoEExportarMostraAOutraPagina) {
    auto f = abre();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Importar / Exportar - Drosella / Protheus"));
    // Asking for 900 by 700 must change nothing, since the window has a fixed size.
    f->resize(900, 700);
    EXPECT_EQ(f->size(), QSize(684, 542));
    EXPECT_TRUE(f->pgImportar->isVisible());
    EXPECT_FALSE(f->pgExportar->isVisible());
    // nothing chosen to import yet
    EXPECT_FALSE(f->btConfirmar->isEnabled());
    // The test selects the option and then calls the click handler itself; the handler is what
    // swaps the pages and enables the confirm button.
    f->rgOperacao->SetItemIndex(1);
    f->rgOperacaoClick();
    EXPECT_FALSE(f->pgImportar->isVisible());
    EXPECT_TRUE(f->pgExportar->isVisible());
    EXPECT_TRUE(f->btConfirmar->isEnabled());
    QStringList itens;
    for (int i = 0; i < f->ListView1->count(); ++i) itens << f->ListView1->item(i)->text();
    // The order matters as well as the names, because the comparison is made on the whole list.
    EXPECT_EQ(itens, (QStringList{"Filial", "Armazem", "Tipo de Movimento", "Material", "Vacina/Medicamento", "Animais"}));
    QTemporaryDir pasta;
    // Choosing a folder proposes the full file name, here with today's date and not the fixed
    // moment of the other tests, and with the separators of the platform.
    f->tvCaminhoClick(pasta.path());
    EXPECT_EQ(f->edCaminho->text(), QDir::toNativeSeparators(pasta.path() + QStringLiteral("/ExportarProtheus") +
                                                             QDate::currentDate().toString(QStringLiteral("ddMMyy")) + QStringLiteral(".txt")));
}

TEST_F(JanelasDrosella, PeriodoRecusadoNaoExporta) {
    const int l = lancamento('M', 88001, "U", -1, QDate(2034, 5, 10));
    // The two empty ends and an inverted period, each with its own message. The inverted one
    // misses by a single day, next to the accepted limit tested at the end.
    const struct {
        QDate inicio, fim;
        const char* mensagem;
    } casos[] = {
        {QDate(), QDate(2034, 5, 31), "A data inicial não pode estar vazia"},
        {QDate(2034, 5, 1), QDate(), "A data final não pode estar vazia"},
        {QDate(2034, 5, 11), QDate(2034, 5, 10), "A data inicial não pode ser maior do que a data final."},
    };
    auto f = abre();
    f->rgOperacao->SetItemIndex(1);
    f->rgOperacaoClick();
    QTemporaryDir pasta;
    f->tvCaminhoClick(pasta.path());
    for (const auto& caso : casos) {
        mensagens.clear();
        f->daDtInicial->SetData(caso.inicio);
        f->daDtFinal->SetData(caso.fim);
        // Confirms through the button, so the refusal is tested where the user meets it: one
        // message, no file and the launch still unmarked.
        f->btConfirmar->click();
        EXPECT_EQ(mensagens, QStringList{QString::fromUtf8(caso.mensagem)});
        EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
    }
    EXPECT_EQ(marca(QStringLiteral("emrLancamentoMaterial"), QStringLiteral("cdLancamentoMaterial"), l), "NULL");
    // the same day on both ends is a period
    mensagens.clear();
    // Both ends belong to the period, so 10 May to 10 May contains the launch of that day, and it
    // is sent and marked.
    f->daDtInicial->SetData(QDate(2034, 5, 10));
    f->daDtFinal->SetData(QDate(2034, 5, 10));
    f->btConfirmar->click();
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Exportação Finalizada com sucesso!")});
    EXPECT_EQ(marca(QStringLiteral("emrLancamentoMaterial"), QStringLiteral("cdLancamentoMaterial"), l), "S");
}

TEST_F(JanelasDrosella, ArquivosDaPastaDoMaisNovoAoMaisAntigoEPorNome) {
    QTemporaryDir pasta;
    // The dates follow neither the order of the names nor that of creation, so each sorting gives
    // a different list. The csv file is the newest of all and would come first if the window did
    // not leave it out.
    const struct {
        const char* nome;
        QDate data;
    } arquivos[] = {{"b.txt", QDate(2024, 3, 1)}, {"a.txt", QDate(2024, 1, 1)}, {"C.txt", QDate(2024, 2, 1)}, {"d.csv", QDate(2024, 4, 1)}};
    for (const auto& a : arquivos) {
        QFile f(pasta.filePath(QString::fromLatin1(a.nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        // Opened again only to set the date: setting it while the written data was still waiting
        // to reach the disk could let the later write replace it with the current time.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime(a.data, QTime(12, 0)), QFileDevice::FileModificationTime));
    }
    auto f = abre();
    f->trDiretoriosChange(pasta.path());
    // Reads the list as shown, name and date per row, so that a single comparison covers order,
    // contents and date format.
    const auto lista = [&] {
        QStringList r;
        for (int i = 0; i < f->lvArquivos->topLevelItemCount(); ++i)
            r << f->lvArquivos->topLevelItem(i)->text(0) + QLatin1Char(' ') + f->lvArquivos->topLevelItem(i)->text(1);
        return r;
    };
    EXPECT_EQ(lista(), (QStringList{"b.txt 01/03/2024", "C.txt 01/02/2024", "a.txt 01/01/2024"}));
    // By name the case is ignored: C.txt comes after b.txt, while a comparison of character codes
    // would put it first. Clicking the date column returns to the newest first.
    f->lvArquivosColumnClick(0);
    EXPECT_EQ(lista(), (QStringList{"a.txt 01/01/2024", "b.txt 01/03/2024", "C.txt 01/02/2024"}));
    f->lvArquivosColumnClick(1);
    EXPECT_EQ(lista().first(), "b.txt 01/03/2024");
    EXPECT_FALSE(f->btConfirmar->isEnabled());
    // The list is by date again, so row 1 is C.txt. The selection is what enables the confirm
    // button and decides the file to import.
    f->lvArquivos->topLevelItem(1)->setSelected(true);
    EXPECT_EQ(f->ArquivoEscolhido(), "C.txt");
    EXPECT_TRUE(f->btConfirmar->isEnabled());
    // not a file of the company system
    f->btConfirmar->click();
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Arquivo fora do padrão.\r\n A importação será finalizada.")});
}

TEST_F(JanelasDrosella, CodigoDigitadoGravaAoSairDaLinhaMesmoCancelando) {
    r->Executa(QStringLiteral("INSERT INTO emrMaterial (cdMaterial, nmMaterial, flSituacao) VALUES (88005, 'AAA MATERIAL NOVO', 'A')"));
    r->Executa(QStringLiteral("INSERT INTO emrMaterial (cdMaterial, nmMaterial, flSituacao) VALUES (88006, 'AAB MATERIAL NOVO', 'A')"));
    const auto codigo = [&](int cd) {
        return ValorTexto(c(), QStringLiteral("SELECT COALESCE(CodigoIntegradora, 'NULL') FROM emrMaterial WHERE cdMaterial = %1").arg(cd));
    };
    // Finds the row by the code in the first column, because the position depends on what else the
    // shared database holds; -1 means the item is not listed.
    const auto linhaDe = [](QTableWidget* g, const QString& cd) {
        for (int i = 0; i < g->rowCount(); ++i)
            if (g->item(i, 0)->text() == cd) return i;
        return -1;
    };
    {
        TfcusDrosellaMapeamentos m;
        // Set before ConfiguraMapeamento, which works with it: the material that already has a
        // code must not appear in the grid.
        m.SomenteSemMapeamento = true;
        m.ConfiguraMapeamento(mdMaterial);
        EXPECT_EQ(m.stOperacaoTela->text(), QStringLiteral("Mapeamento de Material"));
        QTableWidget* g = m.gridCadastros;
        EXPECT_EQ(g->horizontalHeaderItem(2)->text(), QStringLiteral("Código Integradora"));
        const int a = linhaDe(g, "88005"), b = linhaDe(g, "88006");
        ASSERT_GE(a, 0);
        ASSERT_GE(b, 0);
        // the mapped material is not listed
        EXPECT_EQ(linhaDe(g, "88001"), -1);
        // Moving to row b leaves row a, and that move is what saves MAT005. Row b is still the
        // current one when the window is cancelled, so MAT006 is lost while the code of row a
        // stays.
        g->setCurrentCell(a, 2);
        g->item(a, 2)->setText(QStringLiteral("MAT005"));
        g->setCurrentCell(b, 2);
        g->item(b, 2)->setText(QStringLiteral("MAT006"));
        m.btCancelar->click();
    }
    EXPECT_EQ(codigo(88005), "MAT005");
    EXPECT_EQ(codigo(88006), "NULL");
    {
        // Confirmar writes the row still being edited
        TfcusDrosellaMapeamentos m;
        // This time without the filter, so mapped materials may be listed too, and the row has to
        // be looked up again in the new grid.
        m.ConfiguraMapeamento(mdMaterial);
        const int b = linhaDe(m.gridCadastros, "88006");
        ASSERT_GE(b, 0);
        m.gridCadastros->setCurrentCell(b, 2);
        m.gridCadastros->item(b, 2)->setText(QStringLiteral("MAT006"));
        m.btConfirmar->click();
    }
    EXPECT_EQ(codigo(88006), "MAT006");
}

}  // namespace
