// Quenda's main window in the started program (form.custom names it), on the database its first
// start made: the administrator has the finance area whole; a user denied the finance screen
// logs in and finds the area captioned "Notas Fiscais" without its entries and reports.
#include "customers/quenda/forms/TfcusMenuQuenda.h"

#include "core/db/vdConnection.h"
#include "core/sql/BancoUsuariosTeste.h"
#include "core/util/SenhaUsuario.h"
#include "tests/programs/ProgramaTeste.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>

namespace {

class ProgramaQuenda : public ProgramaTeste::TProgramaIniciado {
protected:
    void SetUp() override {
        ProgramaTeste::TProgramaIniciado::SetUp();
        amb.EscreveArquivo(QStringLiteral("form.custom"), QStringLiteral("fmrMenu;fcusMenuQuenda\r\n"));
    }
    // The caption of the finance button and the finance entries shown.
    static QStringList financeiro(TfmrMenu& menu) {
        QStringList r;
        auto* botao = menu.findChild<QPushButton*>(QStringLiteral("MenuFinanceiro"));
        r << (botao ? botao->text() : QStringLiteral("<sem botão>"));
        for (QAction* a : menu.PopupFinanceiro->actions())
            if (a->isVisible() && !a->isSeparator()) r << a->text();
        return r;
    }
};

TEST_F(ProgramaQuenda, UsuarioSemOFinanceiroVeNotasFiscais) {
    QStringList administrador, semPermissao, depois;
    bool menuQuenda = false;
    ExecutaAposPrimeiraExecucao([&](TfmrMenu& menu) {
        menuQuenda = qobject_cast<TfcusMenuQuenda*>(&menu) != nullptr;
        administrador = financeiro(menu);
        TvdConnection& c = *vdAplicacao.GetADOConnection();
        using namespace BancoUsuariosTeste;
        int item = 0;
        QSqlQuery q = c.Executa(QStringLiteral("SELECT cdItemAcesso FROM evdItemAcesso WHERE nmItemAcesso = 'fmrFinanceiro' "
                                               "AND flTipoItemAcesso = 'M' AND cdSistema = 10"));
        if (q.next()) item = q.value(0).toInt();
        if (!item) {
            item = 99901;
            Item(c, item, 0, QStringLiteral("fmrFinanceiro"), QStringLiteral("M"), QStringLiteral("Lançamentos financeiros"));
        }
        Usuario(c, 9901, QStringLiteral("BIA"), GeraHashSenha(QStringLiteral("Bia!2345"), 1000));
        PermissaoGranja(c, 9901, vdAplicacao.GetEmpresa().toInt(), true);
        Permissao(c, 9901, item, false);
        const QString granja = vdAplicacao.GetEmpresa();
        const auto entra = [&](const QString& usuario, const QString& senha) {
            menu.IniciaLogin(false);
            ProgramaTeste::Processa();
            auto* login = qobject_cast<TfmrLogin*>(menu.FormLoginAberto());
            ASSERT_NE(login, nullptr);
            login->ebUsuario->setText(usuario);
            login->ebSenha->setText(senha);
            login->SelecionaGranja(granja);
            login->btConfirmarClick();
            ProgramaTeste::Processa();
            ASSERT_EQ(menu.FormLoginAberto(), nullptr) << mensagens.join(" | ").toStdString();
        };
        entra(QStringLiteral("BIA"), QStringLiteral("Bia!2345"));
        semPermissao = financeiro(menu);
        // the administrator again in the same run: the area is whole again
        entra(QStringLiteral("ADMINISTRADOR"), ProgramaTeste::kSenha);
        depois = financeiro(menu);
    });
    EXPECT_TRUE(menuQuenda);
    const QStringList inteiro{QStringLiteral("&Financeiro"), QStringLiteral("&Notas de Compra e Venda"), QStringLiteral("&Lançamentos"),
                              QStringLiteral("&Relatórios")};
    EXPECT_EQ(administrador, inteiro);
    EXPECT_EQ(semPermissao, (QStringList{QStringLiteral("Notas Fiscais"), QStringLiteral("&Notas de Compra e Venda")}));
    EXPECT_EQ(depois, inteiro);
}

}  // namespace
