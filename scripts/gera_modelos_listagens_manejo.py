#!/usr/bin/env python3
"""Writes the templates of the herd management hub's event listings into share/reports (run
from the repository's root; the files are kept in git). Each listing has the title, the
filters' subtitle and the period in its header, one row per event and, where the rows carry
a quantity, its total beside the row count."""
import json
import os

PASTA = os.path.join("share", "reports")
D = {"formato": "dd/MM/yyyy", "aoObterTexto": "eventoFormataDataCalendario"}
N = {"alinhamento": "direita", "formato": "0"}
N2 = {"alinhamento": "direita", "formato": "#,##0.00"}
N3 = {"alinhamento": "direita", "formato": "#,##0.000"}


def rotulo(nome, texto, esq, topo, larg, alt=4.5, **extra):
    c = {"tipo": "rotulo", "nome": nome, "texto": texto, "esquerda": esq, "topo": topo, "largura": larg, "altura": alt}
    c.update(extra)
    return c


def campo(nome, col, esq, topo, larg, alt=4.5, **extra):
    c = {"tipo": "campo", "nome": nome, "campo": col, "esquerda": esq, "topo": topo, "largura": larg, "altura": alt}
    c.update(extra)
    return c


def linha(nome, esq, topo, larg):
    return {"tipo": "linha", "nome": nome, "esquerda": esq, "topo": topo, "largura": larg, "altura": 0}


def lista(nome_arquivo, nome, colunas, somas=(), paisagem=False, grupo=None):
    """colunas: (column, caption, width[, options]); an options' "titulo" callback names the
    caption's own callback (the farm's identification word). somas: the columns totalled."""
    largura = 277 if paisagem else 190
    cab = [
        rotulo("Titulo", nome, 30, 3.8, largura - 60, 7, alinhamento="centro", aoImprimir="eventoGetTituloRelatorio",
               fonte={"tamanho": 13, "negrito": True}),
        rotulo("SubTitulo", "", 30, 11, largura - 60, 5, alinhamento="centro", aoImprimir="eventoGetSubTituloRelatorio",
               fonte={"tamanho": 9, "negrito": True}),
        rotulo("Periodo", "", 30, 16, largura - 60, 4.5, alinhamento="centro", aoImprimir="eventoGetPeriodoRelatorio",
               fonte={"tamanho": 8}),
        linha("lnCabecalho", 0, 21.5, largura)]
    det = []
    x = 0.0
    posicoes = {}
    for col in colunas:
        nome_col, titulo, larg = col[0], col[1], col[2]
        opc = col[3] if len(col) > 3 else {}
        alinh = opc.get("alinhamento", "esquerda")
        extra_cab = {}
        if "titulo" in opc:
            extra_cab["aoImprimir"] = opc["titulo"]
        cab.append(rotulo("lb" + nome_col, titulo, x, 23, larg - 1, alinhamento=alinh, fonte={"negrito": True}, **extra_cab))
        extra = {"alinhamento": alinh}
        for k in ("formato", "aoObterTexto", "aoImprimir"):
            if k in opc:
                extra[k] = opc[k]
        det.append(campo(nome_col, nome_col, x, 0, larg - 1, **extra))
        posicoes[nome_col] = (x, larg)
        x += larg
    cab.append(linha("lnColunas", 0, 28.5, largura))
    sumario = [linha("lnSumario", 0, 1, largura),
               rotulo("lbTotalGeral", "Total de registros:", 0, 2.5, 36, fonte={"negrito": True}),
               {"tipo": "calculo", "nome": "TotalGeral", "funcao": "contagem", "esquerda": 36, "topo": 2.5,
                "largura": 16, "altura": 4.5, "alinhamento": "direita", "fonte": {"negrito": True}}]
    for s in somas:
        px, pl = posicoes[s]
        sumario.append({"tipo": "calculo", "nome": "Soma" + s, "funcao": "soma", "campo": s, "esquerda": px, "topo": 2.5,
                        "largura": pl - 1, "altura": 4.5, "alinhamento": "direita", "formato": "0", "fonte": {"negrito": True}})
    modelo = {
        "formato": "mirel-relatorio", "versao": 1, "nome": nome,
        "pagina": {"papel": "A4", "orientacao": "paisagem" if paisagem else "retrato",
                   "margens": {"esquerda": 10, "direita": 10, "topo": 8, "base": 8}},
        "dados": "ppGeral",
        "fonte": {"nome": "Arial", "tamanho": 8},
        "bandas": {
            "cabecalho": {"nome": "BandaCabecalho", "altura": 30, "componentes": cab},
            "detalhe": {"nome": "BandaDetalhe", "altura": 4.5, "componentes": det},
            "sumario": {"nome": "BandaSumario", "altura": 9, "componentes": sumario},
            "rodape": {"nome": "BandaRodape", "altura": 8, "componentes": []},
        },
    }
    if grupo:
        campo_grupo, texto = grupo
        modelo["grupos"] = [{
            "nome": "grupo" + campo_grupo, "campo": campo_grupo, "novaPagina": False, "repeteCabecalho": False,
            "cabecalho": {"nome": "BandaGrupoCab", "altura": 6, "componentes": [
                rotulo("lbGrupo", texto, 0, 1, 20, fonte={"negrito": True}),
                campo("Grupo" + campo_grupo, campo_grupo, 20, 1, 60, fonte={"negrito": True})]},
            "rodape": {"nome": "BandaGrupoRod", "altura": 2, "componentes": []},
        }]
    with open(os.path.join(PASTA, nome_arquivo), "w", encoding="utf-8") as f:
        json.dump(modelo, f, ensure_ascii=False, indent=1)
        f.write("\n")


ID = {"titulo": "eventoGetNomeIdentificacaoPrincipal"}
