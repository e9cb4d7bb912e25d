// The XML synchronisation document: its header and closing lines, the row elements of the
// catalogue's tables with their GUID replacement, the escapes, UTF-8, and a failure in the
// middle of a table that still leaves a well-formed document.
#include "ArquivosCentraisTeste.h"
#include "central/CatalogoExportacao.h"
#include "central/DocumentoXMLSync.h"
#include "central/LinhaExportacao.h"
#include "central/RegistroCentral.h"
#include "core/util/Excecoes.h"

#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using LinhaExportacao::TValoresLinha;
using RegistroCentral::TRegistro;

// GUIDs by column and code, counting the look-ups.
class GuidsTeste : public LinhaExportacao::IGuidsExportacao {
public:
    QMap<QString, QString> guids;  // "column:code" -> GUID
    // Holds misses as well as hits, in call order, so a test can also prove that a column was not
    // looked up.
    QStringList consultas;
    // An empty optional means the code has no GUID, and the element then keeps the column's own
    // name and code. The request is logged before the search, so failed look-ups are listed too.
    std::optional<QString> Guid(const QString& coluna, const QString& codigo) override {
        consultas << coluna + QLatin1Char(':') + codigo;
        const auto it = guids.constFind(coluna + QLatin1Char(':') + codigo);
        if (it == guids.constEnd()) return std::nullopt;
        return *it;
    }
};

// A null QVariant and an empty QString are different inputs here: the first leads to no element,
// the second to an empty one.
TValoresLinha linha(std::initializer_list<std::pair<const char*, QVariant>> valores) {
    TValoresLinha l;
    for (const auto& [coluna, valor] : valores) l.Define(QString::fromLatin1(coluna), LinhaExportacao::TextoValor(valor));
    return l;
}

// Gives the lines of one row, from its opening tag to its closing tag. The record filled along the
// way is thrown away unless the caller passes one, which only the test comparing both files does.
QStringList elementos(int codigo, const TValoresLinha& l, LinhaExportacao::IGuidsExportacao* guids, TRegistro* registro = nullptr) {
    TRegistro r;
    QStringList e;
    LinhaExportacao::PreencheLinha(*CatalogoExportacao::Tabela(codigo), l, guids, registro ? *registro : r, e);
    return e;
}

// Column elements sit 20 spaces deep, four more than the row's tag. The value must be given
// already escaped, and there is no line ending because the document adds CR LF when it writes the
// block.
QString el(const QString& nome, const QString& valor) {
    return QString(20, QLatin1Char(' ')) + QLatin1Char('<') + nome + QLatin1Char('>') + valor + QStringLiteral("</") + nome +
           QLatin1Char('>');
}

// Matches only a document opened with serial 123, farm 1 and GUID {A1}, so each test comparing
// against it passes those three values to EscreveCabecalho.
const QString kCabecalho = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<mirel>\r\n"
    "  <nuSerie>123</nuSerie>\r\n"
    "  <granjas>\r\n"
    "    <granja>\r\n"
    "        <id>1</id>\r\n"
    "        <guidGranja>{A1}</guidGranja>\r\n");
// Begins with the farm's closing tag, so whatever precedes it in a file must be a finished block
// or the header.
const QString kFecho = QStringLiteral("    </granja>\r\n  </granjas>\r\n</mirel>\r\n");

TEST(DocumentoXML, GranjaSemLinhasTemSeteLinhasDeCabecalhoETresDeFecho) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("a.XML"));
    {
        TDocumentoXMLSync doc;
        doc.Cria(caminho);
        doc.EscreveCabecalho(QStringLiteral("123"), QStringLiteral("1"), QStringLiteral("{A1}"));
        // A table without rows leaves no trace, not even its plural tags, which is why the file
        // below is just header and closing lines.
        doc.EscreveBloco(1, {});
        doc.Fecha();
        doc.Fecha();  // once closed, nothing more
    }
    EXPECT_EQ(QString::fromUtf8(BytesArquivo(caminho)), kCabecalho + kFecho);
    // Xmllint gives -1 when the program cannot start, so a machine without it fails here and does
    // not skip the check.
    const TResultadoXmllint x = Xmllint(caminho);
    EXPECT_EQ(x.codigo, 0) << x.mensagens.toStdString();
    // Masking keeps only the two read bits for group and others, and both must be off.
    EXPECT_EQ(QFile::permissions(caminho) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

TEST(DocumentoXML, LoteNaoTemCdLoteEHistoricoTemGuidLote) {
    GuidsTeste g;
    g.guids.insert(QStringLiteral("cdLote:5"), QStringLiteral("{L5}"));
    const QStringList lote = elementos(1, linha({{"cdLote", 5}, {"nmLote", QStringLiteral("L1")}, {"GUID", QStringLiteral("{L5}")}}), &g);
    EXPECT_EQ(lote, (QStringList{QStringLiteral("                <lote>"), el(QStringLiteral("nmLote"), QStringLiteral("L1")),
                                 el(QStringLiteral("guid"), QStringLiteral("{L5}")), QStringLiteral("                </lote>")}));
    // The row's own key is for the record only, so it is not looked up although g knows its GUID.
    // The guid element takes its value from the row's GUID column.
    EXPECT_TRUE(g.consultas.isEmpty());

    const QStringList historico =
        elementos(14, linha({{"cdHistoricoLote", 9}, {"cdLote", 5}, {"cdFase", 3}, {"GUID", QStringLiteral("{H9}")}}), &g);
    // In table 14 cdLote refers to another table's row, so both name and value change: cdLote 5
    // becomes guidLote {L5}. For cdFase g holds no GUID, and it comes out as the plain code.
    EXPECT_TRUE(historico.contains(el(QStringLiteral("guidLote"), QStringLiteral("{L5}")))) << historico.join('\n').toStdString();
    EXPECT_FALSE(historico.contains(el(QStringLiteral("cdLote"), QStringLiteral("5"))));
    EXPECT_TRUE(historico.contains(el(QStringLiteral("cdFase"), QStringLiteral("3"))));
}

TEST(DocumentoXML, CodigoDeBrancosNaoEhProcuradoECodigoDesconhecidoMantemONome) {
    GuidsTeste g;
    g.guids.insert(QStringLiteral("cdReprodutor:4"), QStringLiteral("{R4}"));
    // Ids written into a code column as text come back as text.
    const QStringList brancos = elementos(6, linha({{"cdMatriz", QStringLiteral("   ")}, {"cdReprodutor", 4}, {"cdSala", 2}}), &g);
    // A code made only of blanks becomes an empty element under its original name.
    EXPECT_TRUE(brancos.contains(el(QStringLiteral("cdMatriz"), QString())));
    EXPECT_TRUE(brancos.contains(el(QStringLiteral("guidReprodutor"), QStringLiteral("{R4}"))));
    EXPECT_TRUE(brancos.contains(el(QStringLiteral("cdSala"), QStringLiteral("2"))));  // rooms keep their code
    // Comparing the whole list shows that neither the blank cdMatriz nor cdSala caused a look-up.
    EXPECT_EQ(g.consultas, QStringList{QStringLiteral("cdReprodutor:4")});

    // Unlike the blank code, 77 is looked up. The miss leaves the column's name and code in place.
    const QStringList desconhecida = elementos(6, linha({{"cdMatriz", 77}}), &g);
    EXPECT_TRUE(desconhecida.contains(el(QStringLiteral("cdMatriz"), QStringLiteral("77"))));
    EXPECT_TRUE(g.consultas.contains(QStringLiteral("cdMatriz:77")));
}

TEST(DocumentoXML, NuloNaoDaElementoETextoVazioDaElementoVazio) {
    const QStringList e = elementos(2, linha({{"cdNota", 3}, {"nuNota", QString()}, {"Obs", QVariant()}}), nullptr);
    EXPECT_TRUE(e.contains(el(QStringLiteral("nuNota"), QString())));
    for (const QString& l : e) EXPECT_FALSE(l.contains(QLatin1String("<Obs>")));
    // The row defines neither GUID nor operacao, so those elements are left out instead of being
    // written empty.
    EXPECT_FALSE(e.join(QString()).contains(QLatin1String("<guid>")));
    EXPECT_FALSE(e.join(QString()).contains(QLatin1String("<operacao>")));
}

TEST(DocumentoXML, OperacaoEDataDoLogVemDepoisDoGuid) {
    TValoresLinha l = linha({{"cdNota", 3}, {"GUID", QStringLiteral("{N3}")}, {"operacao", QStringLiteral("U")},
                             {"dtLog", QDateTime(QDate(2024, 3, 1), QTime(10, 20, 30))}});
    const QStringList e = elementos(2, l, nullptr);
    // Guards the mid() below, which counts back four lines from the end.
    ASSERT_GE(e.size(), 5);
    // The tail has a fixed order: guid, operacao, dtLog, then the row's closing tag. The date is
    // written in ISO form with a T and no time zone.
    EXPECT_EQ(e.mid(e.size() - 4), (QStringList{el(QStringLiteral("guid"), QStringLiteral("{N3}")), el(QStringLiteral("operacao"), QStringLiteral("U")),
                                                el(QStringLiteral("dtLog"), QStringLiteral("2024-03-01T10:20:30")),
                                                QStringLiteral("                </nota>")}));
}

TEST(DocumentoXML, MenorQueViraReferenciaEAcentosSaoUTF8) {
    QTemporaryDir dir;
    const QString xml = dir.filePath(QStringLiteral("b.XML"));
    const QString vdr = dir.filePath(QStringLiteral("b.vdr"));
    TRegistro r;
    // The column maps start at field 3, so the values ahead of them are set by hand before Linha
    // is called.
    r.codigo = QStringLiteral("1");
    r.primeiro = QStringLiteral("123-1");
    const QStringList e = elementos(1, linha({{"cdLote", 8}, {"nmLote", QStringLiteral("Leitão a<b")}, {"Obs", QStringLiteral("P&D 'x'")}}),
                                   nullptr, &r);
    // '<' and the apostrophe become hexadecimal references and '&' becomes &amp;. The '&' that
    // begins a reference is not escaped a second time.
    EXPECT_TRUE(e.contains(el(QStringLiteral("nmLote"), QStringLiteral("Leitão a&#x3c;b"))));
    EXPECT_TRUE(e.contains(el(QStringLiteral("Obs"), QStringLiteral("P&amp;D &#x27;x&#x27;"))));
    {
        // Fecha is not called: the closing lines are written when doc leaves this scope, so the
        // file must be read after it.
        TDocumentoXMLSync doc;
        doc.Cria(xml);
        doc.EscreveCabecalho(QStringLiteral("123"), QStringLiteral("1"), QStringLiteral("{A1}"));
        doc.EscreveBloco(1, e);
    }
    RegistroCentral::TArquivoRegistros arquivo;
    arquivo.Cria(vdr);
    arquivo.EscreveLinha(r.Linha());
    arquivo.EscreveRodape();

    // The same ã takes two bytes in the XML, C3 A3, and one in the record, E3.
    EXPECT_TRUE(BytesArquivo(xml).contains("<nmLote>Leit\xC3\xA3o a&#x3c;b</nmLote>\r\n"));
    // The record keeps the name's '<' as it is, while Obs on the next line carries its escapes
    // into the record too. Escaping there depends on the column.
    EXPECT_TRUE(BytesArquivo(vdr).contains("^Leit\xE3o a<b^"));
    EXPECT_TRUE(BytesArquivo(vdr).contains("^P&amp;D &#x27;x&#x27;^"));
    const TResultadoXmllint x = Xmllint(xml);
    EXPECT_EQ(x.codigo, 0) << x.mensagens.toStdString();
}

TEST(DocumentoXML, TextoDe400CaracteresNaSuaLinhaInteiro) {
    // The different last character marks the end of the text, so a cut or a wrapped line would
    // show.
    const QString longo = QString(399, QLatin1Char('y')) + QLatin1Char('z');
    const QStringList e = elementos(2, linha({{"Obs", longo}}), nullptr);
    EXPECT_TRUE(e.contains(el(QStringLiteral("Obs"), longo)));
}

// A control character the database may hold has no place in XML: the element leaves it out.
TEST(DocumentoXML, CaractereDeControleFicaForaDoElemento) {
    QTemporaryDir dir;
    const QString xml = dir.filePath(QStringLiteral("c.XML"));
    {
        TDocumentoXMLSync doc;
        doc.Cria(xml);
        doc.EscreveCabecalho(QStringLiteral("123"), QStringLiteral("1"), QStringLiteral("{A1}"));
        // The literals are split because a hexadecimal escape takes every hex digit that follows:
        // "\x01b" would be read as one character, and so would "\x1Fc".
        doc.EscreveBloco(2, elementos(2, linha({{"Obs", QStringLiteral("a\x01" "b\x1F" "c")}}), nullptr));
    }
    EXPECT_TRUE(BytesArquivo(xml).contains("<Obs>abc</Obs>"));
    const TResultadoXmllint x = Xmllint(xml);
    EXPECT_EQ(x.codigo, 0) << x.mensagens.toStdString();
}

// The exporter's pattern: each table's lines gathered, its block written after its last row;
// a failure in the middle of the second table leaves the first and the closing lines.
TEST(DocumentoXML, FalhaNoMeioDaSegundaTabelaDeixaADocumentoBemFormado) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("d.XML"));
    try {
        // Declared inside the try so that the exception destroys it while unwinding. By the time
        // the file is read below, the closing lines are in place.
        TDocumentoXMLSync doc;
        doc.Cria(caminho);
        doc.EscreveCabecalho(QStringLiteral("123"), QStringLiteral("1"), QStringLiteral("{A1}"));
        doc.EscreveBloco(2, elementos(2, linha({{"cdNota", 1}}), nullptr));
        // These lines exist only in memory, so losing them leaves no half-written block in the
        // file.
        QStringList segunda = elementos(6, linha({{"cdCobertura", 1}}), nullptr);
        TRegistro r;
        // Field 23 does not accept text that is no number, so Linha throws EvdErro and the
        // EscreveBloco for table 6 is never reached.
        r.Campo(23) = QStringLiteral("não é número");
        r.Linha();  // the second row of the second table cannot be written
        doc.EscreveBloco(6, segunda);
        FAIL() << "no failure";
    } catch (const EvdErro&) {
    }
    const QString texto = QString::fromUtf8(BytesArquivo(caminho));
    EXPECT_TRUE(texto.startsWith(kCabecalho));
    // The first table's block is complete and directly followed by the closing lines. The next
    // check adds that not even the second table's opening tag was written.
    EXPECT_TRUE(texto.endsWith(QStringLiteral("        </notas>\r\n") + kFecho)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QLatin1String("coberturas")));
    const TResultadoXmllint x = Xmllint(caminho);
    EXPECT_EQ(x.codigo, 0) << x.mensagens.toStdString();
}

}  // namespace
