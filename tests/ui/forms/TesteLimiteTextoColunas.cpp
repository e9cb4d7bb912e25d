// Text edits take no more characters than the column they are saved into.
#include "ui/forms/LimiteTextoColunas.h"

#include "ui/controls/TvdEdit.h"
#include "core/db/ColunasTexto.h"
#include "ContextoCadastroTeste.h"

#include <QTest>
#include <QWidget>

namespace {

// Applies column sizes from the database schema to the edits of a window, then types one character
// too many to see the limit hold. An edit finds its column through its object name without the
// two-letter prefix, or through an explicit list of edit, table and column. The schema lookup
// returns 0 for anything that is not a text column, and such edits keep the limit they had.
class LimiteTextoColunas : public TContextoCadastroTeste {};

TEST_F(LimiteTextoColunas, EditsDaTabelaFicamNoTamanhoDaColuna) {
    QWidget janela;
    // The object name is set because the limiter matches on it. Without a positive limite the edit
    // keeps its default length. The window is the parent and deletes the edits.
    auto edit = [&janela](const char* nome, int limite = -1) {
        auto* e = new TvdEdit(&janela);
        e->setObjectName(QLatin1String(nome));
        if (limite > 0) e->setMaxLength(limite);
        return e;
    };
    TvdEdit* nome = edit("ednmLote");
    TvdEdit* obs = edit("ebObs");
    TvdEdit* curto = edit("edflSituacao", 1);
    TvdEdit* menor = edit("edObs", 10);      // the form's own lower bound stays
    TvdEdit* outro = edit("edQualquerCoisa");  // no such column: untouched
    // Spells a column exactly but has no prefix, so it is not matched and keeps the default.
    TvdEdit* semPrefixo = edit("nmLote");
    // Read before the limiter runs, so it is the untouched default to compare with.
    const int padrao = outro->maxLength();
    LimitaEditsPelasColunas(&janela, banco.Conexao(), QStringLiteral("emrLote"));
    EXPECT_EQ(nome->maxLength(), 30);
    EXPECT_EQ(obs->maxLength(), 30);
    EXPECT_EQ(curto->maxLength(), 1);
    // The smaller limit wins: 10 set by the form against 30 in the column leaves 10.
    EXPECT_EQ(menor->maxLength(), 10);
    EXPECT_EQ(outro->maxLength(), padrao);
    EXPECT_EQ(semPrefixo->maxLength(), padrao);

    // 31 characters typed: the 31st does not go in.
    nome->setFocus();
    QTest::keyClicks(nome, QString(31, QLatin1Char('L')));
    EXPECT_EQ(nome->text(), QString(30, QLatin1Char('L')));
}

// Edits saved into a column their name does not spell, each bound by the column it names.
TEST_F(LimiteTextoColunas, EditsDeOutrasColunasPeloNomeDado) {
    QWidget janela;
    auto edit = [&janela](const char* nome, int limite = -1) {
        auto* e = new TvdEdit(&janela);
        e->setObjectName(QLatin1String(nome));
        if (limite > 0) e->setMaxLength(limite);
        return e;
    };
    TvdEdit* obsLote = edit("ebObsLote");
    TvdEdit* baia = edit("edBaia");
    TvdEdit* gta = edit("edtGTA", 20);  // the form's own lower bound stays
    TvdEdit* semColuna = edit("edOutro");
    TvdEdit* obs = edit("edObs");  // named after a column of the form's table
    const int padrao = semColuna->maxLength();
    // Does both jobs in one call: edits listed here use the table and column given, while edObs,
    // which is not listed, is still matched by name against emrDesmame. Table and column names
    // match in any case, a column that does not exist changes nothing, and a null edit is skipped.
    LimitaEditsPelasColunas(&janela, banco.Conexao(), QStringLiteral("emrDesmame"),
                            {{obsLote, QStringLiteral("emrLote"), QStringLiteral("Obs")},
                             {baia, QStringLiteral("EMRDESMAME"), QStringLiteral("nubaia")},
                             {gta, QStringLiteral("emrCargaAnimal"), QStringLiteral("GTA")},
                             {semColuna, QStringLiteral("emrLote"), QStringLiteral("naoExiste")},
                             {nullptr, QStringLiteral("emrLote"), QStringLiteral("Obs")}});
    EXPECT_EQ(obsLote->maxLength(), TamanhoColunaTexto(banco.Conexao(), QStringLiteral("emrLote"), QStringLiteral("Obs")));
    // The fixed 30 backs up the comparison above, which would also hold if both sides were 0.
    EXPECT_EQ(obsLote->maxLength(), 30);
    EXPECT_EQ(baia->maxLength(), TamanhoColunaTexto(banco.Conexao(), QStringLiteral("emrDesmame"), QStringLiteral("nuBaia")));
    EXPECT_EQ(gta->maxLength(), 20);
    EXPECT_EQ(semColuna->maxLength(), padrao);
    EXPECT_EQ(obs->maxLength(), TamanhoColunaTexto(banco.Conexao(), QStringLiteral("emrDesmame"), QStringLiteral("Obs")));

    obsLote->setFocus();
    QTest::keyClicks(obsLote, QString(31, QLatin1Char('o')));
    EXPECT_EQ(obsLote->text(), QString(30, QLatin1Char('o')));
}

// A size of 0 means no limit to apply, so the limiter can pass any name without checking first.
// Names match in any case, and a table name containing quotes gives 0 like an unknown one, without
// an error.
TEST_F(LimiteTextoColunas, TamanhoDaColunaVemDoEsquema) {
    EXPECT_EQ(TamanhoColunaTexto(banco.Conexao(), QStringLiteral("emrLote"), QStringLiteral("nmLote")), 30);
    EXPECT_EQ(TamanhoColunaTexto(banco.Conexao(), QStringLiteral("EMRLOTE"), QStringLiteral("NMLOTE")), 30);
    EXPECT_EQ(TamanhoColunaTexto(banco.Conexao(), QStringLiteral("emrLote"), QStringLiteral("cdLote")), 0);  // not text
    EXPECT_EQ(TamanhoColunaTexto(banco.Conexao(), QStringLiteral("emrLote"), QStringLiteral("naoExiste")), 0);
    EXPECT_EQ(TamanhoColunaTexto(banco.Conexao(), QStringLiteral("x' OR '1'='1"), QStringLiteral("nmLote")), 0);
}

}  // namespace
