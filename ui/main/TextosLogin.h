#pragma once
// Message texts of the login and of the main window's access rights.
#include <QString>

inline const QString msg_eCampoObrigatorio = QStringLiteral("O campo \"%p\" é obrigatório.");
inline const QString msg_eCampoSelecionado = QStringLiteral("O campo \"%p\" deve ser selecionado.");
inline const QString msg_eLoginUsuario = QStringLiteral("Falha na identificação. Usuário não cadastrado!");
inline const QString msg_eLoginSenha = QStringLiteral("Falha na identificação. Senha não confere!");
inline const QString msg_aUsuarioJahLogado = QStringLiteral(
    "O usuário informado já se encontra logado no sistema!\n\nPor favor, informe outro usuário e tente novamente.");
inline const QString msg_aUsuarioSemAcessoGranja = QStringLiteral(
    "O usuário não tem permissão para entrar nesta granja!\n\n"
    "Informe outra granja ou entre em contato com o administrador para resolver o problema.");
inline const QString msg_eLeituraUsuarios =
    QStringLiteral("Não foi possível ler os usuários do banco de dados.\n\n%p");
