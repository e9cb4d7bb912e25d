/*
 * Toggles the panel of registered records under an entry form. MostraEscondeDados looks at the
 * current visibility, closes or opens the grid through Grade, and finishes with Grade.Conclui.
 */
#include "ui/forms/TfmrFormConfirmarCancelarCadGrid.h"

#include "core/text/Mensagem.h"
#include "core/text/Traduz.h"

TfmrFormConfirmarCancelarCadGrid::TfmrFormConfirmarCancelarCadGrid(QWidget* parent)
    : TCadastroComGrade<TfmrFormConfirmarCancelarCad>(parent) {}

void TfmrFormConfirmarCancelarCadGrid::MostraEscondeDados() {
    qyDados.SetConnection(Ciclo.Conexao());
    if (DadosVisiveis()) {
        pnDados->hide();
        pnTitulo->hide();
        // SetaInfoTabela is the subclass's chance to supply the table name, which Grade.Fecha
        // needs; a name still empty afterwards is reported as an error.
        if (NomeTabela().isEmpty()) SetaInfoTabela();
        if (NomeTabela().isEmpty()) {
            ::MensagemErro(QStringLiteral("Falha %p"),
                           {QStringLiteral(" o metodo ") + objectName() + QStringLiteral(".SetaInfoTabela") +
                            QStringLiteral(" não implementado.")});
            return;
        }
        Grade.Fecha(NomeTabela(), CampoChave(), Traduz(QStringLiteral("Clique aqui para ver os dados já cadastrados")));
    } else {
        Grade.Abre([this] { AbreDadosCadastrados(); }, Traduz(QStringLiteral("Clique aqui para esconder os dados já cadastrados")));
    }
    Grade.Conclui(ControleNome);
}
