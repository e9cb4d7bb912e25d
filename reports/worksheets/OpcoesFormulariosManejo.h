#pragma once
// The worksheet screen's saved options: the farm's row of emrFormularioINI and two keys of
// Sistema.ini. Read and written without a window.
#include <QString>
#include <array>

class TvdConnection;

struct TOpcoesFormularios {
    // Farrowing composition: -1 none chosen, 0 the farrowing sheet only, 1 with the death sheet.
    int composicaoParto = -1;
    int linhasParto = 0;                // 8, 10 or 12; 0 none chosen
    int modeloCioLeitoa = 1;            // 0 individual, 1 collective
    bool rodapeRacoes = true;           // ckImprimirRodapeRacoes
    bool imprimirDatasRacao = true;     // ckImprimirDatasMes
    int opcaoRacao = -1;                // rgFormRacaoOpcao; -1 none
    std::array<bool, 6> fasesRacao{};   // Reprodução .. Terminação
    bool imprimirExemplo = false;
    int preenchimento = -1;             // -1 none, 0 blank, 1 auto-fill
    int opcaoMorteMovimentacao = 2;     // rgComposicaoMorteMovimentacao
    bool rodapeVacinas = true;
};

// The farm's options; a farm without a row gets the defaults with "Em branco" and all six
// ration phases ticked. existe tells whether the row was there.
TOpcoesFormularios LeOpcoesFormularios(TvdConnection& c, const QString& cdEmpresa, bool* existe = nullptr);
// Writes the thirteen option columns into the farm's row, creating the row (key from its
// generator) when the farm has none yet.
void GravaOpcoesFormularios(TvdConnection& c, const QString& cdEmpresa, const TOpcoesFormularios& o);

// flFasesRacao: "1;2;3;4;5;6" with the rations footer off; with it on, the ticked and visible
// phases when the second ration option is chosen, else nothing. Empty is stored as NULL.
QString TextoFasesRacao(bool rodape, int opcaoRacao, const std::array<bool, 6>& marcadas, const std::array<bool, 6>& visiveis);
// Each phase whose digit occurs in the text; all six when it is empty.
std::array<bool, 6> FasesRacaoDoTexto(const QString& texto);

// Sistema.ini [FormCioMarra] OpcaoNumFichas and [FormMatriz] AnotarMatrizes: read when their
// sections exist; an unreadable value leaves the given one.
void LeIniFormularios(int& opcaoNumFichas, bool& anotarMatrizes);
void GravaIniFormularios(int opcaoNumFichas, bool anotarMatrizes);
