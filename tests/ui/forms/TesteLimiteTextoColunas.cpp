// Text edits take no more characters than the column they are saved into.
#include "ui/forms/LimiteTextoColunas.h"

#include "ui/controls/TvdEdit.h"
#include "core/db/ColunasTexto.h"
#include "ContextoCadastroTeste.h"

#include <QTest>
#include <QWidget>

namespace {

class LimiteTextoColunas : public TContextoCadastroTeste {};

TEST_F(LimiteTextoColunas, EditsDaTabelaFicamNoTamanhoDaColuna) {
    QWidget janela;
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
    TvdEdit* semPrefixo = edit("nmLote");
    const int padrao = outro->maxLength();
    LimitaEditsPelasColunas(&janela, banco.Conexao(), QStringLiteral("emrLote"));
    EXPECT_EQ(nome->maxLength(), 30);
    EXPECT_EQ(obs->maxLength(), 30);
    EXPECT_EQ(curto->maxLength(), 1);
    EXPECT_EQ(menor->maxLength(), 10);
    EXPECT_EQ(outro->maxLength(), padrao);
    EXPECT_EQ(semPrefixo->maxLength(), padrao);

    // 31 characters typed: the 31st does not go in.
    nome->setFocus();
    QTest::keyClicks(nome, QString(31, QLatin1Char('L')));
    EXPECT_EQ(nome->text(), QString(30, QLatin1Char('L')));
}

TEST_F(LimiteTextoColunas, TamanhoDaColunaVemDoEsquema) {
    EXPECT_EQ(TamanhoColunaTexto(banco.Conexao(), QStringLiteral("emrLote"), QStringLiteral("nmLote")), 30);
    EXPECT_EQ(TamanhoColunaTexto(banco.Conexao(), QStringLiteral("EMRLOTE"), QStringLiteral("NMLOTE")), 30);
    EXPECT_EQ(TamanhoColunaTexto(banco.Conexao(), QStringLiteral("emrLote"), QStringLiteral("cdLote")), 0);  // not text
    EXPECT_EQ(TamanhoColunaTexto(banco.Conexao(), QStringLiteral("emrLote"), QStringLiteral("naoExiste")), 0);
    EXPECT_EQ(TamanhoColunaTexto(banco.Conexao(), QStringLiteral("x' OR '1'='1"), QStringLiteral("nmLote")), 0);
}

}  // namespace
