// The note-total check (asks only when the items would pass the note's total, and goes on
// only on yes) and the stock alert text with the field's decimals.
#include "core/db/vdConnection.h"
#include "core/text/Mensagem.h"
#include "core/util/AlertasNota.h"
#include "core/util/FormatoRegional.h"
#include "support/AmbienteTeste.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// One call of ValidaValorNota with the user's simulated answer and the expected outcome. The
// amount is what would be added to the items already stored for the note.
struct CasoNota {
    const char* nome;
    // Zero stands for no note, and then even 999 goes on without a question.
    int cdNota;
    double valor;
    int resposta;      // the user's answer when asked
    bool pergunta;     // the question shows
    bool segue;        // the result
};
// googletest finds this overload by argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const CasoNota& c, std::ostream* os) { *os << c.nome; }

// Note 1: total 100.00 with items of 60.10 in the detail table; note 2: total 50 without items.
const CasoNota kCasos[] = {
    {"sem_nota_segue", 0, 999, 7, false, true},
    {"cabe_no_total", 1, 30, 7, false, true},
    {"fecha_exato_em_centavos", 1, 39.90, 7, false, true},
    {"passa_e_usuario_confirma", 1, 39.91, 6, true, true},
    {"passa_e_usuario_recusa", 1, 40, 7, true, false},
    {"nota_sem_itens", 2, 50.01, 7, true, false},
};

class ValidaValorNotaTeste : public testing::TestWithParam<CasoNota> {
protected:
    void SetUp() override {
        TvdConnection& c = banco.Conexao();
        c.ExecutaComando(QStringLiteral("CREATE TABLE evdNota (cdNota INTEGER NOT NULL PRIMARY KEY, nuNota VARCHAR(15), "
                                        "vlTotalNota DOUBLE PRECISION)"));
        // The detail table's name is an argument of the function under test, so it has to match
        // the one passed in the test body.
        c.ExecutaComando(QStringLiteral("CREATE TABLE DETALHAMENTONOTA_9 (cdNota INTEGER, Valor DOUBLE PRECISION, ordem INTEGER)"));
        c.ExecutaComando(QStringLiteral("INSERT INTO evdNota VALUES (1, '000123', 100)"));
        c.ExecutaComando(QStringLiteral("INSERT INTO evdNota VALUES (2, '000124', 50)"));
        // Three items whose sum in binary is not exactly 60.10.
        for (const char* v : {"20.1", "20", "20"})
            c.ExecutaComando(QStringLiteral("INSERT INTO DETALHAMENTONOTA_9 VALUES (1, %1, 0)").arg(QString::fromLatin1(v)));
    }
    // The answer function captures locals of the test body by reference, so it must be removed
    // before another test can trigger a message.
    void TearDown() override { DefineRespostaMensagens(nullptr); }
    // Has to be declared before banco, which is built from it; members are constructed in this
    // order and destroyed in reverse.
    TAmbienteTeste ambiente;
    TBancoTeste banco{ambiente};
};

// The limit is compared in cents. Stored items of 60.10 plus 39.90 make exactly 100.00 and pass
// silently, while 39.91 makes 100.01 and asks. Note 2 has no items, so its sum counts as zero and
// 50.01 alone exceeds the total of 50.
TEST_P(ValidaValorNotaTeste, PerguntaSoQuandoPassaDoTotal) {
    const CasoNota& c = GetParam();
    QStringList perguntas;
    DefineRespostaMensagens([&](TvdMsgType, const QString& t) {
        perguntas << t;
        return c.resposta;
    });
    const QString numero = c.cdNota == 2 ? QStringLiteral("000124") : QStringLiteral("000123");
    EXPECT_EQ(ValidaValorNota(banco.Conexao(), QStringLiteral("DETALHAMENTONOTA_9"), c.cdNota, numero, c.valor), c.segue);
    // Stops the test on a wrong count, so perguntas[0] below is never read from an empty list.
    ASSERT_EQ(perguntas.size(), c.pergunta ? 1 : 0);
    if (c.pergunta) {
        EXPECT_TRUE(perguntas[0].startsWith(QStringLiteral("A  soma dos itens da nota fiscal \"") + numero + QStringLiteral("\" supera")))
            << perguntas[0].toStdString();
        EXPECT_TRUE(perguntas[0].endsWith(QStringLiteral("Confirmar?")));
    }
}

// The case name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Casos, ValidaValorNotaTeste, testing::ValuesIn(kCasos),
                         [](const testing::TestParamInfo<CasoNota>& i) { return std::string(i.param.nome); });

TEST(AlertaEstoque, TextoComAsCasasDoCampo) {
    ConfiguraFormatoRegional();
    EXPECT_EQ(TextoAlertaEstoque(1234.5, 2), QStringLiteral("A quantidade é maior que o disponível em estoque (1.234,50)"));
    // The value is rounded to the field's decimals, not cut: 12.3456 with 3 gives 12,346.
    EXPECT_EQ(TextoAlertaEstoque(12.3456, 3), QStringLiteral("A quantidade é maior que o disponível em estoque (12,346)"));
    EXPECT_EQ(TextoAlertaEstoque(7, 0), QStringLiteral("A quantidade é maior que o disponível em estoque (7)"));
}

}  // namespace
