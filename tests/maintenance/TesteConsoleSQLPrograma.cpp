// The support console through the program's own start: the administrator finds it under the
// utilities and opens it; another user, with every access right, neither sees it nor opens
// it by name; the Access repair stays hidden on the Firebird database.
#include "core/db/vdConnection.h"
#include "core/db/vdQuery.h"
#include "core/sql/BancoUsuariosTeste.h"
#include "maintenance/TfvdFormExecutaSQL.h"
#include "programs/ProgramaTeste.h"
#include "support/AmbienteTeste.h"
#include "support/JanelaAberta.h"
#include "ui/main/AcessoFormularios.h"

#include <QMenu>
#include <QPlainTextEdit>

namespace {

// Finds an entry by the form name stored as a property on the action, not by its caption. It
// returns null when there is none, so callers assert before using it.
QAction* Item(TfmrMenu& menu, const char* nomeForm) {
    for (QAction* a : menu.PopupUtilitarios->actions())
        if (a->property("vdFormName").toString() == QLatin1String(nomeForm)) return a;
    return nullptr;
}

class ConsoleSQLPrograma : public ProgramaTeste::TProgramaIniciado {};

TEST_F(ConsoleSQLPrograma, SoOAdministradorEncontraEAbreOSuporte) {
    // A failed ASSERT leaves only the lambda, not the test, so this flag, set on the lambda's last
    // line, proves that every check was reached.
    bool verificado = false;
    EXPECT_EQ(Executa([&](TfmrMenu& menu) {
                  const int cdEmpresa = ProgramaTeste::RespondePrimeiraExecucao(menu);
                  ASSERT_GT(cdEmpresa, 0) << mensagens.join(" | ").toStdString();
                  QAction* suporte = Item(menu, "fvdFormExecutaSQL");
                  ASSERT_NE(suporte, nullptr);
                  EXPECT_EQ(suporte->text(), "&Suporte");
                  EXPECT_TRUE(suporte->isVisible());
                  QAction* reparo = Item(menu, "fmrReparaDados");
                  ASSERT_NE(reparo, nullptr);
                  // The entry exists but is hidden, which is why its presence is asserted first.
                  EXPECT_FALSE(reparo->isVisible());

                  bool rodou = false;
                  EXPECT_TRUE(AoMostrar<TfvdFormExecutaSQL>([&] { suporte->trigger(); },
                                                            [&](TfvdFormExecutaSQL& f) {
                                                                f.vdMemo1->setPlainText("SELECT nmEmpresa FROM emrEmpresa");
                                                                f.btConfirmarClick();
                                                                // Set only inside the opened form, after the query
                                                                // returned at least one row; the null check must
                                                                // come before RecordCount.
                                                                rodou = f.Resultado() && f.Resultado()->RecordCount() > 0;
                                                            }));
                  EXPECT_TRUE(rodou) << mensagens.join(" | ").toStdString();

                  // Another user, whom no right is denied.
                  {
                      auto c = TBancoTeste::AbreBanco(amb.Arquivo("bdmr.fdb"), QStringLiteral("usuario-console"));
                      c->BeginTrans();
                      c->ExecutaComando("INSERT INTO evdUsuario (cdUsuario, cdSistema, nmUsuario, deSenha, flStatus, flAtivo) "
                                        "VALUES (9, 10, 'Ana', 'ana9', '0', 'S')");
                      BancoUsuariosTeste::PermissaoGranja(*c, 9, cdEmpresa, true);
                      // The new user must be committed before the login below, because the program
                      // reads through another connection and would not see the pending rows.
                      c->CommitTrans();
                      c->Close();
                  }
                  menu.IniciaLogin(false);
                  ProgramaTeste::Processa();
                  auto* login = qobject_cast<TfmrLogin*>(menu.FormLoginAberto());
                  ASSERT_NE(login, nullptr);
                  // The name was stored as Ana, so this also needs the login to ignore case.
                  login->ebUsuario->setText(QStringLiteral("ANA"));
                  login->ebSenha->setText(QStringLiteral("ana9"));
                  login->SelecionaGranja(QString::number(cdEmpresa));
                  login->btConfirmarClick();
                  ProgramaTeste::Processa();
                  // No login form left open means that the login was accepted.
                  ASSERT_EQ(menu.FormLoginAberto(), nullptr) << mensagens.join(" | ").toStdString();
                  ASSERT_EQ(vdAplicacao.GetcdUsuario(), "9");
                  // The rights alone would let this user open the form, so the refusal below can
                  // only come from the rule that reserves it for the administrator.
                  EXPECT_TRUE(PodeAbrirFormulario("fvdFormExecutaSQL"));
                  EXPECT_FALSE(suporte->isVisible());
                  EXPECT_FALSE(reparo->isVisible());
                  // Emptied so that the exact comparison below sees only the messages of this
                  // attempt.
                  mensagens.clear();
                  menu.AbreFormulario(QStringLiteral("fvdFormExecutaSQL"));
                  ProgramaTeste::Processa();
                  EXPECT_EQ(mensagens, QStringList{MensagemAcessoNegado()});
                  // The form the administrator opened may still exist among the widgets, so the
                  // check is on visibility and not on absence.
                  for (QWidget* w : QApplication::allWidgets())
                      if (auto* f = qobject_cast<TfvdFormExecutaSQL*>(w)) EXPECT_FALSE(f->isVisible());
                  verificado = true;
              }),
              0);
    EXPECT_TRUE(verificado);
}

}  // namespace
