#pragma once
// The inputs filter of the mill's stock screens: one row per kind (ingredient, nucleus,
// ration), each ticked or not, offering all items, one group or one item.
#include "data/feedmill/ContagemEstoque.h"

#include <QSize>
#include <QWidget>
#include <functional>

class QLabel;
class TvdCheckBox;
class TvdConnection;
class TvdRadioGroup;
class TvdSearch;

class TfrmInsumos : public QWidget {
    Q_OBJECT
public:
    explicit TfrmInsumos(QWidget* parent = nullptr);

    struct TLinha {
        QWidget* painel = nullptr;
        TvdCheckBox* caixa = nullptr;
        TvdRadioGroup* opcoes = nullptr;
        QLabel* rotulo = nullptr;
        TvdSearch* pesquisa = nullptr;
    };
    // The rows' panel; rows by kind: 0 ingredient, 1 nucleus, 2 ration.
    QWidget* gbInsumos = nullptr;
    TLinha Linhas[3];
    TvdCheckBox* cbIngrediente() const { return Linhas[0].caixa; }
    TvdCheckBox* cbNucleo() const { return Linhas[1].caixa; }
    TvdCheckBox* cbRacao() const { return Linhas[2].caixa; }

    // The lookups' connection (the current farm's products).
    void SetConexao(TvdConnection* conexao);
    // Whether the mill uses nuclei: without it the nucleus row never shows.
    bool ProduzNucleo = true;
    // Shows the rows asked for; the frame takes their height and a group box around it 25 more.
    void MostraLinhas(bool ingrediente, bool nucleo, bool racao);
    // The height of the rows shown.
    int AlturaLinhas() const;
    // Whether the lookups widen with the frame: only up to 1024 x 768, where the frame is narrow.
    static bool PesquisasAcompanhamLargura(const QSize& tela);
    // The filter of a kind ("I", "N", "R"): ticked; level "G" group or "I" item with its code.
    TFiltroInsumo RetornaFiltro(const QString& tipo) const;
    void LimpaFiltros();
    // The check boxes' click: each option group follows its box, each lookup its option.
    void eventoHabilitaInsumo();
    // The option of a row chosen: the lookup becomes a group or an item lookup.
    void OpcaoClick(int linha);
    std::function<void()> AoSelecionarIngrediente, AoSelecionarRacao;

    static constexpr int AlturaLinha = 48;
    // A disabled lookup's background: the inactive caption text colour (212, 208, 200).
    static constexpr quint32 CorPesquisaInativa = 0x00C8D0D4;

protected:
    // The rows follow the frame's width; the lookups too on a small screen.
    void resizeEvent(QResizeEvent* e) override;

private:
    void habilitaPesquisa(int linha);
    TvdConnection* m_conexao = nullptr;
};
