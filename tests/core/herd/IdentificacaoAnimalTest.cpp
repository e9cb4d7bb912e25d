/*
 * Checks when an identifier is free for an animal. The comparison ignores case and outer blanks,
 * and whether an existing sow blocks the identifier depends on her farm and her situation. The
 * fixture stores six sows that differ in these points, and Livre fixes the table and key column so
 * that a case needs only the identifier and the record being edited.
 */
#include "ApoioRebanho.h"
#include "core/db/vdConnection.h"
#include "core/herd/IdentificacaoAnimal.h"
#include "core/util/Excecoes.h"
#include "support/BancoFazenda.h"

namespace {

class IdentificacaoBanco : public TesteRebanho {
protected:
    void SetUp() override {
        TesteRebanho::SetUp();
        banco = std::make_unique<TBancoFazenda>(amb);
        // The values are key, farm, identifier and situation. The doubled apostrophe in the last
        // row is SQL escaping; the stored text is O'B1.
        const char* linhas[] = {
            "(11, 1, 'AB12', 'A')", "(12, 1, 'CD34', 'D')", "(13, 1, 'EF56', 'M')",
            "(14, 1, 'GH78', 'V')", "(15, 2, 'IJ90', 'A')", "(16, 1, 'O''B1', 'A')",
        };
        for (const char* l : linhas)
            banco->Conexao().ExecutaComando(QStringLiteral("INSERT INTO emrMatriz (cdMatriz, cdEmpresa, Id1, flSituacao) VALUES ") +
                                            QLatin1String(l));
    }
    // propria is the key of the record being edited and is left empty for a new one.
    bool Livre(const QString& id, const QString& propria = {}) {
        return IdentificacaoLivre(banco->Conexao(), QStringLiteral("emrMatriz"), QStringLiteral("cdMatriz"), id, propria);
    }
    TAmbienteTeste amb;
    std::unique_ptr<TBancoFazenda> banco;
};

TEST_F(IdentificacaoBanco, DiferencaDeCaixaOuBrancosContaComoOcupada) {
    // "ab12" matches sow 11 and is taken. With "11" as own record that row no longer counts, but
    // with "12" it still does. An identifier made only of blanks is reported as free.
    struct {
        const char* id;
        const char* propria;
        bool livre;
    } casos[] = {
        {"AB12", "", false},   {"ab12", "", false},  {"  Ab12 ", "", false},  // active sow
        {"cd34", "", false},                                                 // culled sow
        {"EF56", "", true},    {"gh78", "", true},                           // dead and sold may be reused
        {"IJ90", "", true},                                                  // another farm
        {"ab12", "11", true},                                                // the sow itself
        {"ab12", "12", false},                                               // another sow's record
        {"   ", "", true},     {"ZZ99", "", true},
        {"o'b1", "", false},                                                 // apostrophes stay in the literal
    };
    for (const auto& k : casos)
        EXPECT_EQ(Livre(QString::fromUtf8(k.id), QString::fromUtf8(k.propria)), k.livre) << k.id << " / " << k.propria;
}

TEST_F(IdentificacaoBanco, RecusaNomesQueNaoSaoIdentificadores) {
    // SQL cannot bind table names as parameters, so the name becomes part of the statement, and
    // one that is not a plain identifier throws instead of returning an answer.
    EXPECT_THROW(IdentificacaoLivre(banco->Conexao(), QStringLiteral("emrMatriz; DROP"), QStringLiteral("cdMatriz"),
                                    QStringLiteral("AB12"), {}),
                 EvdErro);
}

}  // namespace
