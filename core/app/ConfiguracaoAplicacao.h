#pragma once
// The configuration step of the start-up: names the program after its edition,
// reads the edition's section of BD_CONFIG.ini and prepares the connection
// description and the two connection controllers (real and demonstration database).
#include "core/util/Sistemas.h"
#include "core/db/Conexao.h"

#include <functional>
#include <memory>
#include <vector>

class TIniFile;

class TConfiguracaoAplicacao {
public:
    using Procedimento = std::function<void()>;

    static void Inicializa(const std::vector<Procedimento>& procedimentos);
    static void ConfiguraComCallbacks(ISistemaPtr sistema, const std::vector<Procedimento>& procedimentos);
    static void Configura(ISistemaPtr sistema);
    static void Finaliza();
    static void Reconfigura();
    static ISistemaPtr RetornaSistema();
    static QString RetornaCaminhoBanco();

    static IConexaoPtr Conexao();
    static TConexaoController* Controller();
    static TConexaoController* ControllerDemo();
    static TIniFile* BDConfig();
    // BD_CONFIG.ini was there before the last configuration (which writes its defaults).
    static bool BDConfigExistia();
};

// CaminhoBDConfig and CarregaConfiguracaoBanco (the edition's section and its database
// kind) live with the other database helpers.
#include "core/db/MetodosBanco.h"
