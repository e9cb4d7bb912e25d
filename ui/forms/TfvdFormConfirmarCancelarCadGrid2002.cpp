/*
 * Toggles the list of registered records. A visible list is closed using the table and key field;
 * a hidden one is opened by a callback that runs AbreDadosCadastrados. Both paths end in Conclui.
 */
#include "ui/forms/TfvdFormConfirmarCancelarCadGrid2002.h"

TfvdFormConfirmarCancelarCadGrid2002::TfvdFormConfirmarCancelarCadGrid2002(QWidget* parent)
    : TCadastroComGrade<TfvdFormConfirmarCancelarCad2002>(parent) {
    setObjectName(QStringLiteral("fvdFormConfirmarCancelarCadGrid2002"));
}

void TfvdFormConfirmarCancelarCadGrid2002::MostraEscondeDados() {
    qyDados.SetConnection(Ciclo.Conexao());
    // With no table set the list just closes: there is nothing to query.
    if (DadosVisiveis())
        Grade.Fecha(NomeTabela(), CampoChave(), QStringLiteral("Clique aqui para ver os dados já cadastrados"));
    else
        Grade.Abre([this] { AbreDadosCadastrados(); }, QStringLiteral("Clique aqui para esconder os dados já cadastrados"));
    Grade.Conclui(ControleNome);
}

void TfvdFormConfirmarCancelarCadGrid2002::AbreDadosCadastrados() {
    // An empty table name returns here, before the base opener is reached.
    if (NomeTabela().isEmpty()) return;
    TCadastroComGrade::AbreDadosCadastrados();
}
