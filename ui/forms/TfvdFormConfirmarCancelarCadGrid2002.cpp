#include "ui/forms/TfvdFormConfirmarCancelarCadGrid2002.h"

#include "ui/controls/TvdBitBtn.h"

TfvdFormConfirmarCancelarCadGrid2002::TfvdFormConfirmarCancelarCadGrid2002(QWidget* parent)
    : TfvdFormConfirmarCancelarCad2002(parent) {
    setObjectName(QStringLiteral("fvdFormConfirmarCancelarCadGrid2002"));
    btDados->OnClick = [this] { MostraEscondeDados(); };
}

void TfvdFormConfirmarCancelarCadGrid2002::FormCreate() {
    AlturaTotal = height();
    TfvdFormConfirmarCancelarCad2002::FormCreate();
    Grade.PreparaBotao();
}

void TfvdFormConfirmarCancelarCadGrid2002::resizeEvent(QResizeEvent* e) {
    TfvdFormConfirmarCancelarCad2002::resizeEvent(e);
    Grade.Posiciona();
}

void TfvdFormConfirmarCancelarCadGrid2002::AplicaCores() {
    TfvdFormConfirmarCancelarCad2002::AplicaCores();
    Grade.AplicaCores();
}

void TfvdFormConfirmarCancelarCadGrid2002::FormShow() {
    TfvdFormConfirmarCancelarCad2002::FormShow();
    Grade.AoMostrar(Operacao(), AlturaTotal, [this] { MostraEscondeDados(); });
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
    if (NomeTabela().isEmpty()) return;
    Grade.AbrePadrao(NomeTabela(), CampoChave(), CampoNome);
}

void TfvdFormConfirmarCancelarCadGrid2002::btConfirmarClick() {
    TfvdFormConfirmarCancelarCad2002::btConfirmarClick();
    Grade.ReabreSeAberta(Operacao(), [this] { AbreDadosCadastrados(); });
}

void TfvdFormConfirmarCancelarCadGrid2002::FormClose() {
    TfvdFormConfirmarCancelarCad2002::FormClose();
    Grade.GravaEstado(Operacao());
}
