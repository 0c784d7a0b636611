"""A phone's browser for the web remote."""

import shutil

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

REMOTE = "http://10.99.0.1:8080"


def open_phone(computer, *arguments):
    options = webdriver.ChromeOptions()
    for argument in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage", "--no-proxy-server",
                     "--autoplay-policy=no-user-gesture-required", f"--user-data-dir={computer.home}/browser", *arguments):
        options.add_argument(argument)
    options.add_experimental_option("mobileEmulation", {"deviceMetrics": {"width": 360, "height": 640, "pixelRatio": 2}})
    browser = webdriver.Chrome(service=Service(shutil.which("chromedriver"), env=computer.env), options=options)
    browser.implicitly_wait(20)
    return browser


def tap(phone, selector):
    phone.find_element(By.CSS_SELECTOR, selector).click()
