// The start-up text procedures: every row goes through Traduz with its key, the special
// rows are built as the product expects, and a translation reaches shared-key rows alike.
#include "core/app/vdAplicacao.h"
#include "core/text/MensagensMr.h"
#include "core/text/MensagensVd.h"
#include "support/IdiomaEspanhol.h"

#include <gtest/gtest.h>

namespace {

std::string s(const QString& q) { return q.toStdString(); }

// Records every translation request while the texts load, answering with the text itself.
struct Gravador {
    // Kept in request order with repeats, which the first, last and count checks rely on.
    QList<std::pair<QString, QString>> pedidos;  // (text, key)
    // The hook captures this, so the recorder must stay where it was built and must not be copied
    // while the hook is set.
    Gravador() {
        vdAplicacao.OnTraduzTexto = [this](const QString& texto, const QString& chave, QString& resultado) {
            pedidos.append({texto, chave});
            resultado = texto;
        };
    }
    // Runs also when a test leaves early, so no later load calls into a dead recorder.
    ~Gravador() { vdAplicacao.OnTraduzTexto = nullptr; }
    QStringList Chaves() const {
        QStringList r;
        for (const auto& p : pedidos) r << p.second;
        return r;
    }
};

}  // namespace

TEST(Mensagens, EveryRowIsTranslatedOnceWithItsKey) {
    Gravador g;
    CarregaMensagens();
    // The exact number of rows loaded: adding or removing one in CarregaMensagens changes it, just
    // as InicializaTextos has its own total below.
    EXPECT_EQ(g.pedidos.size(), 254);
    EXPECT_EQ(g.pedidos.first(), std::make_pair(QStringLiteral("Mensal"), QString()));
    const QStringList vd = g.Chaves();
    EXPECT_TRUE(vd.contains(QStringLiteral("uvdConst_msg_eCampoObrigatorio")));
    // The blank after "uvdConst_" belongs to the key that is asked for, like the one at the end of
    // "DOACAO PARA MAE DE LEITE "; tidying either here would make the check fail.
    EXPECT_TRUE(vd.contains(QStringLiteral("uvdConst_ msg_eBloqueioRegistrosMesAnterior")));
    // Requests are counted by row, not by key: three rows share this key and each one asks.
    EXPECT_EQ(vd.count(QStringLiteral("uvdConst_msg_eDadosEmReleaseSuperior")), 3);
    EXPECT_EQ(vd.last(), QStringLiteral("uvdConst_msg_eNaoPodeGravarNaPasta"));
    // Emptied so that the next total and the first key belong to InicializaTextos alone.
    g.pedidos.clear();
    InicializaTextos();
    EXPECT_EQ(g.pedidos.size(), 371);
    const QStringList mr = g.Chaves();
    EXPECT_EQ(mr.first(), QString());
    EXPECT_TRUE(mr.contains(QStringLiteral("msg_ErroUserSemPermissaoEscrita")));
    EXPECT_TRUE(mr.contains(QStringLiteral("DOACAO PARA MAE DE LEITE ")));
    EXPECT_EQ(mr.count(QStringLiteral("umrConst_msg_aAlteracaoCompraRacaoGeraConsumo")), 3);
    EXPECT_TRUE(mr.contains(QStringLiteral("umrConst_msg_AlterarPartoComDesmameNuloEMaeDeLeite")));
    EXPECT_EQ(mr.last(), QStringLiteral("uvdConst_msg_eOperacaoNaoPermitidaP"));
}

TEST(Mensagens, DefaultTextsWhenTranslationIsOff) {
    // The texts are shared by the whole program and an earlier test may have loaded others, so
    // both routines run again before anything is compared.
    CarregaMensagens();
    InicializaTextos();
    EXPECT_EQ(s(msg_eCampoObrigatorio), "O campo \"%p\" é obrigatório.");
    EXPECT_EQ(s(msg_TituloOperacaoNaoPermitida), "Operação não permitida");
    EXPECT_EQ(s(msg_BotaoFechar), "Fech&ar");
    EXPECT_EQ(s(txt_Dias), " dias");
    EXPECT_EQ(s(txt_LoteVazio), "Vazio");
    EXPECT_EQ(s(msg_OperacaoConcluidaComSucesso), "Operação concluída com sucesso.");
    // Assigned twice: the second text stays.
    EXPECT_EQ(s(msg_eDataAnteriorUltimaComposicao),
              "Data da alteração não pode ser anterior a Data da última composição. Data inválida %p");
    EXPECT_TRUE(msg_DicaPainel.startsWith(QStringLiteral("\r\n  ")));
    EXPECT_TRUE(msg_EntradaPainel.startsWith(QStringLiteral("\r\n  ")));
    EXPECT_TRUE(msg_ErroUserSemPermissaoEscrita.contains(QStringLiteral("\"%s\"")));
}

TEST(Mensagens, MaintenanceNoticeOnlyOnFirebird) {
    // Kept to put the database type back at the end, since the type and the texts built from it
    // outlive this test.
    const TvdDBType antes = vdAplicacao.GetvdDBType();
    const QString aviso = QStringLiteral("Tente mais tarde, o banco de dados pode estar em manutenção.");
    // The notice is put in while the texts load, not when they are shown, so the type must be set
    // before CarregaMensagens.
    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
    CarregaMensagens();
    EXPECT_TRUE(msg_eErroConexaoBD.contains(aviso));
    EXPECT_TRUE(msg_eErroConexaoBD.startsWith(QStringLiteral("O sistema não conseguiu conectar-se ao banco de dados.\r\r")));
    EXPECT_TRUE(msg_eErroBancoCorrompido.contains(aviso));
    EXPECT_TRUE(msg_eErroBancoCorrompido.endsWith(QStringLiteral("ERRO: \"%p\"")));
    vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeMSAccess);
    CarregaMensagens();
    // Both routines run before the absence is checked, so neither may bring the notice back.
    InicializaTextos();
    EXPECT_FALSE(msg_eErroConexaoBD.contains(aviso));
    EXPECT_FALSE(msg_eErroBancoCorrompido.contains(aviso));
    // The type alone is not enough: the texts must be loaded again, or they would stay as built
    // for Access.
    vdAplicacao.SeTvdDBType(antes);
    CarregaMensagens();
    InicializaTextos();
}

TEST(Mensagens, SpanishTranslationReachesEveryRowOfASharedKey) {
    // No load routine is called in this test, so building this object must itself bring the texts
    // into Spanish. The entries mix keys made from ids with keys made from the text, such as
    // MENSAL for a row whose own key is empty.
    TIdiomaEspanhol es(QStringLiteral("UVDCONST_MSG_EFILTROPERIODO\tInforme el período.\n"
                               "UMRCONST_MSG_EDATAOPERACAOFEM\tFecha de \"%p\" inválida: %p.\n"
                               "UVDCONST_MSG_ECAMPOOBRIGATORIO\tEl campo \"%p\" es obligatorio.\n"
                               "MENSAL\t&Mensual\n"
                               "ANUAL\tA&n&ual\n"
                               "DIAS\tdías\n"
                               "FECHAR\tCerr&ar\n"
                               "MSG_DICAPAINEL\t  Haga clic en un índice.\n"));
    EXPECT_EQ(s(msg_eFiltroPeriodo), "Informe el período.");
    // One line in the file changes both variables, because their rows ask with the same key.
    EXPECT_EQ(msg_eFiltroPeriodo2, msg_eFiltroPeriodo);
    EXPECT_EQ(s(msg_eDataOperacaoFem), "Fecha de \"%p\" inválida: %p.");
    EXPECT_EQ(msg_eDataOperacaoMasc, msg_eDataOperacaoFem);
    EXPECT_EQ(s(msg_eCampoObrigatorio), "El campo \"%p\" es obligatorio.");
    EXPECT_EQ(s(txt_Mensal), "Mensual");  // the first "&" goes
    // Only one ampersand is removed: "A&n&ual" becomes "An&ual".
    EXPECT_EQ(s(txt_Anual), "An&ual");
    // The file holds "días" without a blank, so the leading blank is added around the translation.
    EXPECT_EQ(s(txt_Dias), " días");
    EXPECT_EQ(s(msg_BotaoFechar), "Cerr&ar");
    // The line break is not in the file's entry either; it is put in front when the text is built.
    EXPECT_EQ(s(msg_DicaPainel), "\r\n  Haga clic en un índice.");
    EXPECT_EQ(s(msg_eNaoCadastrado), "%p não cadastrado.");  // no translation: the default
}
