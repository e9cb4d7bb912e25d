// The table catalogue of the synchronisation export: tags, the edition's tables, and the
// columns that share one record field.
#include "central/CatalogoExportacao.h"
#include "central/LinhaExportacao.h"
#include "central/RegistroCentral.h"

#include <gtest/gtest.h>

namespace {

namespace C = CatalogoExportacao;
using LinhaExportacao::TValoresLinha;
using RegistroCentral::TRegistro;

// Most tests here either fill one record and its XML lines from a few column values through
// preenche, or read the catalogue's tags, steps and column maps directly. In the first kind the
// row lives in memory and no GUID source is passed, so the results depend on the catalogue's map
// and the filling code alone. Expected fields are literal text, and Campo counts from 1, so field
// 36 is index 35 once Linha is split at '^'.
struct TResultado {
    TRegistro registro;
    QStringList elementos;
};
// The code must be one the catalogue holds, because the table pointer is dereferenced at once and
// codes such as 23 or 99 give nullptr. Columns left out of the list are never defined in the row,
// while a listed QVariant() still passes through TextoValor.
TResultado preenche(int codigo, std::initializer_list<std::pair<const char*, QVariant>> valores) {
    TValoresLinha l;
    for (const auto& [coluna, valor] : valores) l.Define(QString::fromLatin1(coluna), LinhaExportacao::TextoValor(valor));
    TResultado r;
    LinhaExportacao::PreencheLinha(*C::Tabela(codigo), l, nullptr, r.registro, r.elementos);
    return r;
}

TEST(CatalogoExportacao, PartoComTodasAsContagensJuntaCadaUmaComCerquilha) {
    const TResultado r = preenche(9, {{"cdParto", 50}, {"nuVivo", 11}, {"nuDoado", 0}, {"nuRecebido", 0}, {"nuNatimorto", 0},
                                      {"nuMumificado", 0}, {"nuMortoAoNascer", 0}, {"nuLeitoesAbaixo", 2}, {"nuLeitoesEntre", 6},
                                      {"nuLeitoesAcima", 3}});
    // A count of zero is written as 0, unlike a missing one. Each value is followed by its own
    // '#', the last included: six counts give 11#0#0#0#0#0# and three give 2#6#3#.
    EXPECT_EQ(r.registro.Campo(36), QStringLiteral("11#0#0#0#0#0#"));
    EXPECT_EQ(r.registro.Campo(37), QStringLiteral("2#6#3#"));
    EXPECT_EQ(r.registro.Campo(3), QStringLiteral("50"));
    // Joining concerns the record only: in the XML each of the nine counts keeps an element of its
    // own, exactly once.
    for (const char* n : {"nuVivo", "nuDoado", "nuRecebido", "nuNatimorto", "nuMumificado", "nuMortoAoNascer", "nuLeitoesAbaixo",
                          "nuLeitoesEntre", "nuLeitoesAcima"})
        EXPECT_EQ(r.elementos.filter(QStringLiteral("<%1>").arg(QString::fromLatin1(n))).size(), 1) << n;
    EXPECT_TRUE(r.elementos.filter(QLatin1String("<cdParto>")).isEmpty());  // record only
    // The joined text must not disturb the '^' separators, so the finished line still splits into
    // 60 fields.
    const QStringList campos = r.registro.Linha().split(QLatin1Char('^'));
    ASSERT_EQ(campos.size(), 60);
    EXPECT_EQ(campos[35], QStringLiteral("11#0#0#0#0#0#"));
}

TEST(CatalogoExportacao, PartoSoComNascidosVivosTemSeisCerquilhas) {
    const TResultado r = preenche(9, {{"nuVivo", 11}});
    // A missing count leaves its '#' behind, which keeps the positions readable: 11 with its '#',
    // then five more. Field 37 has no value at all and still gets three.
    EXPECT_EQ(r.registro.Campo(36), QStringLiteral("11######"));
    EXPECT_EQ(r.registro.Campo(37), QStringLiteral("###"));
    // The pattern matches opening tags only, as a closing one starts with "</". One hit means the
    // eight missing counts gave no element.
    EXPECT_EQ(r.elementos.filter(QLatin1String("<nu")).size(), 1);
}

TEST(CatalogoExportacao, IntegracaoComTokenDeAcessoESemRenovacao) {
    const TResultado r = preenche(102, {{"cdIntegracaoSistemaGranja", 1}, {"accessToken", QStringLiteral("abc.def")},
                                        {"refreshToken", QVariant()}, {"deSenha", QStringLiteral("s3nha")}});
    // Here '#' stands between two values instead of after each one: a missing second token leaves
    // "abc.def#", and both together give "a#r" with nothing at the end.
    EXPECT_EQ(r.registro.Campo(54), QStringLiteral("abc.def#"));
    EXPECT_EQ(r.registro.Campo(60), QStringLiteral("s3nha"));
    const TResultado ambos = preenche(102, {{"accessToken", QStringLiteral("a")}, {"refreshToken", QStringLiteral("r")}});
    EXPECT_EQ(ambos.registro.Campo(54), QStringLiteral("a#r"));
}

TEST(CatalogoExportacao, GuidVaiAoCampo55) {
    const TResultado r = preenche(5, {{"cdMatriz", 7}, {"GUID", QStringLiteral("{M7}")}, {"Id1", QStringLiteral("M7")}});
    // The GUID reaches field 55 although no checked column map may name that field, as
    // MapasDeColunasNaoSobrepoemCampos requires.
    EXPECT_EQ(r.registro.Campo(55), QStringLiteral("{M7}"));
    EXPECT_EQ(r.registro.Campo(36), QStringLiteral("M7"));
    EXPECT_EQ(r.registro.Campo(3), QStringLiteral("7"));
}

TEST(CatalogoExportacao, EtiquetasDosBlocos) {
    EXPECT_EQ(C::TagPlural(1), QStringLiteral("lotes"));
    EXPECT_EQ(C::TagSingular(1), QStringLiteral("lote"));
    // Codes 13 and 26 share one plural tag, so a block's tag does not identify its table code.
    EXPECT_EQ(C::TagPlural(13), QStringLiteral("lancamentosRacao"));
    EXPECT_EQ(C::TagPlural(26), QStringLiteral("lancamentosRacao"));
    EXPECT_EQ(C::TagPlural(103), QStringLiteral("usuarios"));
    // Code 0 belongs here even though Passos lists it: it is a step without a table.
    for (int fora : {0, 23, 28, 99, 104}) {
        EXPECT_EQ(C::TagPlural(fora), QStringLiteral("INDEFINIDA")) << fora;
        EXPECT_EQ(C::TagSingular(fora), QStringLiteral("INDEFINIDA")) << fora;
        EXPECT_EQ(C::Tabela(fora), nullptr) << fora;
    }
}

TEST(CatalogoExportacao, PassosDaEdicaoComumEDaMultiplicadora) {
    // Vector equality checks the order as well as the contents, including the place of step 0
    // between 27 and 29.
    const std::vector<int> comum{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 26, 27, 0, 29, 30, 32, 33, 34, 101, 102, 103};
    EXPECT_EQ(C::Passos(10), comum);
    // The eight extra tables go in as a group after 17 and before 26, which puts 31 ahead of 26.
    std::vector<int> mult{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 24, 25, 31,
                          26, 27, 0, 29, 30, 32, 33, 34, 101, 102, 103};
    EXPECT_EQ(C::Passos(12), mult);
    for (int codigo : {18, 19, 20, 21, 22, 24, 25, 31}) EXPECT_TRUE(C::Tabela(codigo)->soMultiplicador) << codigo;
    // Step 0 is skipped because Tabela(0) is null.
    for (int codigo : comum)
        if (codigo) EXPECT_FALSE(C::Tabela(codigo)->soMultiplicador) << codigo;
}

// Every column map stays inside the record: fields 3 to 60, field 55 left for the GUID, and no
// field written by two columns unless they are joined.
TEST(CatalogoExportacao, MapasDeColunasNaoSobrepoemCampos) {
    // The list for 12 contains every code of the list for 10, so one pass covers both.
    for (int codigo : C::Passos(12)) {
        if (codigo == 0 || codigo == 29) continue;
        const C::TTabela* t = C::Tabela(codigo);
        ASSERT_NE(t, nullptr) << codigo;
        std::map<int, int> usos;
        for (const C::TColuna& c : t->colunas) {
            EXPECT_GE(c.campo, 3) << codigo << " " << c.nome.toStdString();
            EXPECT_LE(c.campo, 60) << codigo << " " << c.nome.toStdString();
            EXPECT_NE(c.campo, 55) << codigo << " " << c.nome.toStdString();
            // A new map entry starts at 0, so the first column on a field gives 1 and a second
            // gives 2 and fails. Joined columns are not counted, since they share a field by
            // design, as the six counts in field 36 do.
            if (!c.juntada) EXPECT_EQ(++usos[c.campo], 1) << codigo << " field " << c.campo;
        }
    }
}

TEST(CatalogoExportacao, ColunasSoDoRegistro) {
    // In these tables the key must stay first in the column list, because the test looks at
    // front(). It goes to field 3 and gets no XML element, as cdParto does in table 9.
    for (int codigo : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 30, 32, 33, 34}) {
        const C::TTabela* t = C::Tabela(codigo);
        EXPECT_TRUE(t->colunas.front().soRegistro) << codigo;
        EXPECT_EQ(t->colunas.front().campo, 3) << codigo;
    }
    for (int codigo : {2, 12, 13, 14, 26, 27, 102, 103}) EXPECT_FALSE(C::Tabela(codigo)->colunas.front().soRegistro) << codigo;
}

}  // namespace
