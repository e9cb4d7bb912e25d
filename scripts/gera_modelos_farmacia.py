#!/usr/bin/env python3
"""Writes the pharmacy report templates (purchases and sales by vaccine, kind or supplier,
consumption by kind, the stock at a date, the stock adjustments) into share/reports. The
consumption by vaccine and the stock movement are shared with other screens and written by their
own scripts. Run from the repository root."""
from modelos_comum import NEGRITO, VALOR, campo, grava, rotulo, soma
import modelos_comum as comum

QTD = "#,##0.##"
LARGURA = 277


def linha(nome, topo, larg=LARGURA):
    return comum.linha(nome, 0, topo, larg)


def titulo(texto, larg=LARGURA, evento=None):
    return comum.titulo(texto, larg, evento, aoImprimir="eventoGetPeriodoRelatorio")


def modelo(nome, cabecalho, detalhe, sumario=None, grupos=None, orientacao="paisagem"):
    return comum.modelo(nome, cabecalho, detalhe, orientacao, sumario, grupos)


def grupo(chave, rodape):
    return [{"nome": "grupo", "campo": chave, "novaPagina": False, "repeteCabecalho": True,
             "cabecalho": {"nome": "BandaCabecalhoGrupo", "altura": 7, "componentes": [
                 campo("lbGrupo", chave, 2, 1, 150, fonte=NEGRITO)]},
             "rodape": {"nome": "BandaRodapeGrupo", "altura": 7, "componentes": rodape}}]


def compra(nome, chave):
    """Purchases (and sales, through the callbacks) grouped by vaccine, kind or supplier."""
    cab = titulo(nome, evento="eventoGetTituloRelatorio") + [
        linha("lnCabecalho", 19),
        rotulo("lbData", "Data", 2, 21, 18, fonte=NEGRITO),
        rotulo("lbVacina", "Vacina/Medicamento", 22, 21, 60, fonte=NEGRITO),
        rotulo("lbEntidade", "Fornecedor", 84, 21, 60, fonte=NEGRITO, aoImprimir="eventoGetColunaEntidade"),
        rotulo("lbNota", "Nota", 146, 21, 18, fonte=NEGRITO),
        rotulo("lbQuantidade", "Quantidade", 166, 21, 20, fonte=NEGRITO, alinhamento="direita"),
        rotulo("lbUnitario", "Valor unit.", 188, 21, 20, fonte=NEGRITO, alinhamento="direita"),
        rotulo("lbTotal", "Valor total", 210, 21, 22, fonte=NEGRITO, alinhamento="direita"),
        rotulo("ppLBCustoUnit", "Custo unit.", 234, 21, 20, fonte=NEGRITO, alinhamento="direita"),
        rotulo("ppLBCustoTotal", "Custo total", 256, 21, 21, fonte=NEGRITO, alinhamento="direita"),
        linha("lnColunas", 27)]
    det = [campo("dtLancamento", "dtLancamento", 2, 0, 18, aoObterTexto="eventoFormataDataCalendario"),
           campo("nmVacina", "nmVacina", 22, 0, 60),
           campo("nmEntidade", "nmEntidade", 84, 0, 60),
           campo("nuNota", "nuNota", 146, 0, 18),
           campo("qtVacina", "qtVacina", 166, 0, 20, formato=QTD, alinhamento="direita"),
           campo("vlUnitario", "vlUnitario", 188, 0, 20, formato=VALOR, alinhamento="direita"),
           campo("ValorTotal", "ValorTotalCompra", 210, 0, 22, formato=VALOR, alinhamento="direita"),
           campo("ppDBCustoUnit", "vlCustoAtual", 234, 0, 20, formato=VALOR, alinhamento="direita"),
           campo("ppDBCustoTotal", "vlCustoTotal", 256, 0, 21, formato=VALOR, alinhamento="direita")]
    rod = [rotulo("lbTotalGrupo", "Total:", 120, 1, 44, fonte=NEGRITO, alinhamento="direita"),
           soma("TotalQuantidadeGrupo", "qtVacina", 166, 1, 20, QTD, "grupo", fonte=NEGRITO),
           soma("TotalGrupo", "ValorTotalCompra", 210, 1, 22, VALOR, "grupo", fonte=NEGRITO),
           soma("ppDBCalcCustoTotal", "vlCustoTotal", 256, 1, 21, VALOR, "grupo", fonte=NEGRITO)]
    sumario = [linha("lnSumario", 0.5),
               rotulo("lbTotalGeral", "Total geral:", 100, 1.5, 64, fonte=NEGRITO, alinhamento="direita"),
               soma("SomaQuantidade", "qtVacina", 166, 1.5, 20, QTD, fonte=NEGRITO),
               rotulo("SomaValorUnitario", "", 188, 1.5, 20, fonte=NEGRITO, alinhamento="direita"),
               soma("SomaValorTotal", "ValorTotalCompra", 210, 1.5, 22, VALOR, fonte=NEGRITO),
               soma("ppDBCalcCustoTotal2", "vlCustoTotal", 256, 1.5, 21, VALOR, fonte=NEGRITO)]
    return modelo(nome, {"nome": "BandaCabecalho", "altura": 29, "componentes": cab},
                  {"nome": "BandaDetalhe", "altura": 5, "componentes": det},
                  {"nome": "BandaSumario", "altura": 8, "componentes": sumario}, grupo(chave, rod))


def consumo_tipo():
    """Consumption grouped by kind (vaccine or medicine), its launches at the day's cost."""
    nome = "Consumo de Vacina/Medicamento"
    cab = titulo(nome) + [
        linha("lnCabecalho", 19),
        rotulo("lbData", "Data", 2, 21, 18, fonte=NEGRITO),
        rotulo("lbVacina", "Vacina/Medicamento", 22, 21, 70, fonte=NEGRITO),
        rotulo("lbLote", "Lote", 94, 21, 60, fonte=NEGRITO),
        rotulo("lbQuantidade", "Quantidade", 156, 21, 26, fonte=NEGRITO, alinhamento="direita"),
        rotulo("lbUnidade", "Unidade", 184, 21, 20, fonte=NEGRITO),
        rotulo("lbCusto", "Custo unit.", 206, 21, 30, fonte=NEGRITO, alinhamento="direita"),
        rotulo("lbTotal", "Custo total", 238, 21, 38, fonte=NEGRITO, alinhamento="direita"),
        linha("lnColunas", 27)]
    det = [campo("dtLancamento", "dtLancamento", 2, 0, 18, aoObterTexto="eventoFormataDataCalendario"),
           campo("nmVacina", "nmVacina", 22, 0, 70),
           campo("Lote", "Lote", 94, 0, 60),
           campo("qtVacina", "qtVacina", 156, 0, 26, formato=QTD, alinhamento="direita"),
           campo("unidadeConsumo", "unidadeConsumo", 184, 0, 20),
           campo("vlCusto", "vlCusto", 206, 0, 30, formato="#,##0.0000", alinhamento="direita"),
           campo("ValorTotal", "ValorTotalConsumo", 238, 0, 38, formato=VALOR, alinhamento="direita")]
    rod = [rotulo("lbTotalGrupo", "Total:", 110, 1, 44, fonte=NEGRITO, alinhamento="direita"),
           soma("TotalGrupo", "ValorTotalConsumo", 238, 1, 38, VALOR, "grupo", fonte=NEGRITO)]
    sumario = [linha("lnSumario", 0.5),
               rotulo("lbTotalGeral", "Total geral:", 110, 1.5, 44, fonte=NEGRITO, alinhamento="direita"),
               soma("SomaValorTotal", "ValorTotalConsumo", 238, 1.5, 38, VALOR, fonte=NEGRITO)]
    return modelo(nome, {"nome": "BandaCabecalho", "altura": 29, "componentes": cab},
                  {"nome": "BandaDetalhe", "altura": 5, "componentes": det},
                  {"nome": "BandaSumario", "altura": 8, "componentes": sumario}, grupo("Tipo", rod))


def estoque():
    """Each product's stock and cost on its last day with launches up to the date; the unit and
    the quantity columns are bound by the screen to the purchase or the consumption unit."""
    cab = titulo("Estoque de Vacina/Medicamento", 190) + [
        linha("lnCabecalho", 19, 190),
        rotulo("lbCodigo", "Código", 2, 21, 14, fonte=NEGRITO),
        rotulo("lbVacina", "Vacina/Medicamento", 18, 21, 56, fonte=NEGRITO),
        rotulo("lbTipo", "Tipo", 76, 21, 22, fonte=NEGRITO),
        rotulo("lbUnidade", "Unidade Compra", 100, 21, 24, fonte=NEGRITO),
        rotulo("lbEstoque", "Estoque", 126, 21, 18, fonte=NEGRITO, alinhamento="direita"),
        rotulo("lbCusto", "Custo unit.", 146, 21, 20, fonte=NEGRITO, alinhamento="direita"),
        rotulo("lbCustoTotal", "Custo total", 168, 21, 22, fonte=NEGRITO, alinhamento="direita"),
        linha("lnColunas", 27, 190)]
    det = [campo("cdVacina", "cdVacina", 2, 0, 14),
           campo("nmVacina", "nmVacina", 18, 0, 56),
           campo("lbTipoVacinaMedicamento", "flTipo", 76, 0, 22),
           campo("lbdbUnidade", "unidadeCompra", 100, 0, 24),
           campo("lbdbEstoque", "qtEstoqueCompra", 126, 0, 18, formato=QTD, alinhamento="direita"),
           campo("vlCustoAtual", "vlCustoAtual", 146, 0, 20, formato=VALOR, alinhamento="direita"),
           campo("CustoTotal", "CustoTotal", 168, 0, 22, formato=VALOR, alinhamento="direita")]
    sumario = [linha("lnSumario", 0.5, 190),
               rotulo("lbTotal", "Total:", 126, 1.5, 40, fonte=NEGRITO, alinhamento="direita"),
               soma("Total", "CustoTotal", 168, 1.5, 22, VALOR, fonte=NEGRITO)]
    return modelo("Estoque de Vacina/Medicamento", {"nome": "BandaCabecalho", "altura": 29, "componentes": cab},
                  {"nome": "BandaDetalhe", "altura": 5, "componentes": det},
                  {"nome": "BandaSumario", "altura": 8, "componentes": sumario}, orientacao="retrato")


def acerto():
    """The stock adjustments; the ones taking stock out within parentheses, in red."""
    nome = "Acerto de Estoque de Vacina/Medicamento"
    cab = titulo(nome, 190, evento="eventoGetTituloRelatorio") + [
        linha("lnCabecalho", 19, 190),
        rotulo("lbData", "Data", 2, 21, 18, fonte=NEGRITO),
        rotulo("lbVacina", "Vacina/Medicamento", 22, 21, 62, fonte=NEGRITO),
        rotulo("lbQuantidade", "Quantidade", 86, 21, 22, fonte=NEGRITO, alinhamento="direita"),
        rotulo("lbUnidade", "Unidade", 110, 21, 20, fonte=NEGRITO),
        rotulo("lbMotivo", "Motivo", 132, 21, 58, fonte=NEGRITO),
        linha("lnColunas", 27, 190)]
    det = [campo("dtLancamento", "dtLancamento", 2, 0, 18, aoObterTexto="eventoFormataDataCalendario"),
           campo("nmVacina", "nmVacina", 22, 0, 62),
           campo("ppDBTQTVacina", "qtVacina", 86, 0, 22, formato=QTD, alinhamento="direita", aoObterTexto="ppDBTQTVacinaGetText"),
           campo("unidadeConsumo", "unidadeConsumo", 110, 0, 20),
           campo("deObsAcerto", "deObsAcerto", 132, 0, 58)]
    return modelo(nome, {"nome": "BandaCabecalho", "altura": 29, "componentes": cab},
                  {"nome": "BandaDetalhe", "altura": 5, "componentes": det}, orientacao="retrato")


grava("mrVacinaCompraGroupVacina.rtm", compra("Compra de Vacina/Medicamento", "nmVacina"))
grava("mrVacinaCompraGroupTipo.rtm", compra("Compra de Vacina/Medicamento", "Tipo"))
grava("mrVacinaCompraGroupFornecedor.rtm", compra("Compra de Vacina/Medicamento", "nmEntidade"))
grava("mrVacinaConsumoGroupTipo.rtm", consumo_tipo())
grava("mrVacinaEstoque.rtm", estoque())
grava("mrAcertoEstoqueVacinaMedicamento.rtm", acerto())
