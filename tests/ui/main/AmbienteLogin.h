#pragma once
// The farm database with the test's users, farms and access items, the application object pointed
// at it, and every message recorded instead of shown.
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/sql/BancoUsuariosTeste.h"
#include "core/sql/Usuarios.h"
#include "core/text/Cifra.h"
#include "core/text/Mensagem.h"
#include "core/util/SenhaUsuario.h"
#include "support/BancoFazenda.h"
#include "support/ValoresBanco.h"
#include "ui/main/AcessoFormularios.h"

#include <gtest/gtest.h>
#include <memory>

struct TMensagemVista {
    TvdMsgType tipo;
    QString texto;
};

class AmbienteLogin : public ::testing::Test {
protected:
    void SetUp() override {
        salvo = vdAplicacao;
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        vdAplicacao.SetSistema("10");
        vdAplicacao.SetNomeSistema("VANDOREL Mirel");
        banco = std::make_unique<TBancoFazenda>(amb);
        vdAplicacao.SetADOConnection(&con());
        DefineFalhaLeituraAcessos(false);
        DefineRespostaMensagens([this](TvdMsgType tipo, const QString& texto) {
            mensagens.push_back({tipo, texto});
            return 7;
        });
        using namespace BancoUsuariosTeste;
        EsvaziaUsuarios(con());
        CriptografaSenhas(con());  // makes room for hashes, as the login window does
        Usuario(con(), 0, "Admin", GeraHashSenha("Adm!n2024", 1000), "1");
        Usuario(con(), 5, "Bia", GeraHashSenha("bia123", 1000));
        Granja(con(), 1, "Sol");
        Granja(con(), 2, "Lua");
        PermissaoGranja(con(), 5, 1, true);
        PermissaoGranja(con(), 5, 2, false);
    }
    // A user whose password is still in the old ciphered form. Only where a test looks at it: the
    // first login window converts it and then writes the whole database anew (a backup and a
    // restore), which is most of a test's time.
    void UsuarioSenhaCifrada() {
        using namespace BancoUsuariosTeste;
        Usuario(con(), 6, "Caio", Criptografa("Caio#1"));
        PermissaoGranja(con(), 6, 1, true);
    }
    void TearDown() override {
        DefineRespostaMensagens(nullptr);
        DefineFalhaLeituraAcessos(false);
        banco.reset();
        vdAplicacao = salvo;
    }
    TvdConnection& con() { return banco->Conexao(); }
    QString umValor(const QString& sql) { return ValorTexto(con(), sql); }
    QString ultimaMensagem() const { return mensagens.empty() ? QString() : mensagens.back().texto; }

    TvdAplicacao salvo;
    TAmbienteTeste amb;
    std::unique_ptr<TBancoFazenda> banco;
    std::vector<TMensagemVista> mensagens;
};
