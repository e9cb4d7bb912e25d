// The weekly weaning lot: found by its name, or created once inside a transaction that holds
// the farm's row, so two users never create it twice.
#include "core/db/EscopoTransacao.h"
#include "core/db/vdConnection.h"
#include "core/db/ConflitoGravacao.h"
#include "core/util/Excecoes.h"
#include "data/herd/LoteNome.h"
#include "TesteRebanhoBase.h"

namespace {

class LoteNome : public TTesteRebanho {
protected:
    int lotesComNome(const QString& nome) {
        TvdQuery s(&r.Conexao());
        s.SQL() << QStringLiteral("SELECT COUNT(*) FROM emrLote WHERE cdEmpresa = 1 AND nmLote = '%1'").arg(nome);
        s.Open();
        return static_cast<int>(s.Fields(0).AsInteger());
    }
};

TEST_F(LoteNome, CriaUmaVezEDepoisEncontra) {
    QString cd1, sit1, cd2, sit2;
    EXPECT_FALSE(GaranteLoteNome(mrSQLFirebird, q, QStringLiteral("0126"), cd1, sit1));
    EXPECT_FALSE(r.Conexao().InTransaction());
    EXPECT_EQ(sit1, QStringLiteral("A"));
    EXPECT_TRUE(GaranteLoteNome(mrSQLFirebird, q, QStringLiteral("0126"), cd2, sit2));
    EXPECT_EQ(cd2, cd1);
    EXPECT_EQ(sit2, QStringLiteral("A"));
    EXPECT_EQ(lotesComNome(QStringLiteral("0126")), 1);
    // A closed lot of that name is found as it is, not created again.
    EXPECT_TRUE(GaranteLoteNome(mrSQLFirebird, q, QStringLiteral("LOTE 2"), cd2, sit2));
    EXPECT_EQ(cd2, QString::number(r.Lote2));
    EXPECT_EQ(sit2, QStringLiteral("F"));
}

// Asked first: a lot that is there is found without a question; one that is not is created
// only on Yes, and No writes nothing.
TEST_F(LoteNome, PerguntaAntesDeCriar) {
    QStringList perguntas;
    bool resposta = false;
    const auto confirma = [&](const QString& nome) {
        perguntas << nome;
        return resposta;
    };
    QString cd, sit;
    EXPECT_THROW(GaranteLoteNome(mrSQLFirebird, q, QStringLiteral("0426"), cd, sit, confirma), EAbortSilencioso);
    EXPECT_EQ(perguntas, QStringList{QStringLiteral("0426")});
    EXPECT_EQ(lotesComNome(QStringLiteral("0426")), 0);
    EXPECT_FALSE(r.Conexao().InTransaction());
    resposta = true;
    EXPECT_FALSE(GaranteLoteNome(mrSQLFirebird, q, QStringLiteral("0426"), cd, sit, confirma));
    EXPECT_EQ(lotesComNome(QStringLiteral("0426")), 1);
    EXPECT_EQ(sit, QStringLiteral("A"));
    const QString criado = cd;
    perguntas.clear();
    EXPECT_TRUE(GaranteLoteNome(mrSQLFirebird, q, QStringLiteral("0426"), cd, sit, confirma));
    EXPECT_TRUE(perguntas.isEmpty());
    EXPECT_EQ(cd, criado);
}

// Inside the caller's transaction the lot is part of it: undone with it.
TEST_F(LoteNome, NaTransacaoDoChamadorVaiEVoltaComEla) {
    QString cd, sit;
    {
        TEscopoTransacao t(r.Conexao());
        EXPECT_FALSE(GaranteLoteNome(mrSQLFirebird, q, QStringLiteral("0226"), cd, sit));
        EXPECT_TRUE(r.Conexao().InTransaction());
    }
    EXPECT_EQ(lotesComNome(QStringLiteral("0226")), 0);
}

// Another user holding the farm's row (creating the same lot) makes this save a collision:
// the Portuguese message to save again, and nothing written.
TEST_F(LoteNome, OutroUsuarioCriandoAoMesmoTempoDaConflito) {
    auto outro = r.Banco().NovaConexao(QStringLiteral("outro-usuario-lote"));
    // This save began before the other user's one ended.
    TEscopoTransacao t(r.Conexao());
    TvdQuery antes(&r.Conexao());
    antes.SQL() << QStringLiteral("SELECT COUNT(*) FROM emrLote");
    antes.Open();
    outro->BeginTrans();
    outro->ExecutaComando(QStringLiteral("UPDATE emrEmpresa SET nmEmpresa = nmEmpresa WHERE cdEmpresa = 1"));
    outro->CommitTrans();
    QString cd, sit;
    try {
        GaranteLoteNome(mrSQLFirebird, q, QStringLiteral("0326"), cd, sit);
        ADD_FAILURE() << "a gravação simultânea deveria ser recusada";
    } catch (const EvdConflitoGravacao& e) {
        EXPECT_EQ(e.Mensagem(), MensagemConflitoGravacao());
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("update conflicts"), Qt::CaseInsensitive)) << e.what();
    }
    EXPECT_EQ(lotesComNome(QStringLiteral("0326")), 0);
}

}  // namespace
