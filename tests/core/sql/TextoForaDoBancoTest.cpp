// Text the database's character set (WIN1252) cannot hold is refused before it reaches the engine.
#include "core/sql/LiteralSQL.h"
#include "core/util/Excecoes.h"
#include "core/db/vdConnection.h"
#include "support/AmbienteTeste.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// One row of the case table: fora is the character the check must report. nome becomes the test's
// suffix, so it must be unique and hold just letters, digits or underscores.
struct CasoTexto {
    const char* nome;
    QString texto;
    QString fora;  // empty: every character fits
};

// Googletest finds this by argument lookup and shows the case name in failures instead of the raw
// bytes of the struct.
void PrintTo(const CasoTexto& c, std::ostream* os) { *os << c.nome; }

class TextoForaDoBanco : public ::testing::TestWithParam<CasoTexto> {};

}  // namespace

TEST_P(TextoForaDoBanco, TextoSQLRecusaOQueOBancoNaoGuarda) {
    const CasoTexto& c = GetParam();
    EXPECT_EQ(CaractereForaDoBanco(c.texto), c.fora);
    if (c.fora.isEmpty()) {
        EXPECT_NO_THROW(TextoSQL(c.texto));
    } else {
        // EXPECT_THROW would not let the message be compared, so the exception is caught by hand;
        // reaching FAIL means nothing was thrown.
        try {
            TextoSQL(c.texto);
            FAIL() << "deveria recusar";
        } catch (const EvdErro& e) {
            EXPECT_EQ(e.Mensagem(), MensagemCaractereForaDoBanco({}, c.fora));
            EXPECT_TRUE(e.Mensagem().contains(c.fora));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TextoForaDoBanco,
    ::testing::Values(CasoTexto{"AsciiEAcentos", "Sala Ção ÿ ñ ª º ½ ×", {}},
                      CasoTexto{"TipograficosDoWin1252", "“Baia” – 5€ … ‘x’ Œ Ž Ÿ ™", {}},
                      CasoTexto{"Ideograma", "Sala 水", "水"},
                      CasoTexto{"ApostrofoLargo", "Sala D＇Água", "＇"},
                      CasoTexto{"ForaDoPlanoBasico", "Porca 🐷 1", "🐷"},
                      CasoTexto{"ControleC1", QString("a") + QChar(0x0081), QString(QChar(0x0081))},
                      CasoTexto{"LetraGrega", "Lote α", "α"}),
    [](const auto& info) { return std::string(info.param.nome); });

// Every character the check lets through is stored and read back unchanged by the engine.
TEST(TextoForaDoBancoNoBanco, OQueEhAceitoVoltaIgualDoBanco) {
    TAmbienteTeste amb;
    TBancoTeste banco(amb);
    QString todos;
    // char16_t can go past 0xFF, so the loop ends. The delete code 0x7F is left out by hand, and
    // codes the check refuses, such as 0x81, stay out of the string.
    for (char16_t c = 0x20; c <= 0xFF; ++c)
        if (CaractereForaDoBanco(QString(QChar(c))).isEmpty() && c != 0x7F) todos += QChar(c);
    // These 27 characters have Unicode values above 0xFF, beyond the loop's reach, yet WIN1252
    // holds them in one byte.
    todos += QStringLiteral(u"€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ");
    banco.Conexao().ExecutaComando("CREATE TABLE T_TEXTO (X VARCHAR(300) CHARACTER SET WIN1252)");
    for (int i = 0; i < todos.size(); i += 50)
        banco.Conexao().ExecutaComando("INSERT INTO T_TEXTO (X) VALUES (" + TextoSQL(todos.mid(i, 50)) + ")");
    QString lido;
    QSqlQuery q = banco.Conexao().Executa("SELECT X FROM T_TEXTO");
    while (q.next()) lido += q.value(0).toString();
    EXPECT_EQ(lido, todos);
}
